#!/bin/sh
# Runs the demo on a fresh home of its own and checks that its output holds every text given.
# Usage: ExpectLines.sh HOME DEMO TEXT...
home=$1
demo=$2
shift 2
rm -rf "$home"
out=$(KELVANE_HOME="$home" "$demo") || { printf '%s\n' "$out"; exit 1; }
printf '%s\n' "$out"
status=0
for text in "$@"; do
  printf '%s\n' "$out" | grep -qF -- "$text" || { echo "missing: $text"; status=1; }
done
exit $status
