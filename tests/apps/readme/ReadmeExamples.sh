#!/bin/sh
# Every example command of README.md, run as a reader runs it from the repository's root after
# scripts/demo: ReadmeExamples.sh README BUILD WORK. WORK stands for the root: its build/release is
# the test's build folder, its build/demo-home a fresh home on which the main job runs first. An
# example is an indented line that begins with "KELVANE_HOME=$PWD/build/demo-home build/release/"
# and ends with "# exits N"; each runs in README order and must exit N.
set -u
readme=$1 build=$2 work=$3
fail() {
  echo "FAILED: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work/build/demo-home" || fail "no work folder"
ln -s "$build" "$work/build/release" || fail "no link to the build folder"
cd "$work" || fail "no work folder"
KELVANE_HOME=$PWD/build/demo-home build/release/apps/demo/kelvane-demo >demo.out 2>&1 ||
  { cat demo.out; fail "the main job did not run"; }
grep '^    KELVANE_HOME=\$PWD/build/demo-home build/release/' "$readme" >examples
[ -s examples ] || fail "no example found in $readme"
count=0
while IFS= read -r line; do
  expected=$(printf '%s\n' "$line" | sed -n 's/.*[[:space:]]# exits \([0-9]\)$/\1/p')
  [ -n "$expected" ] || fail "no exit status beside: $line"
  command=$(printf '%s\n' "$line" | sed 's/^ *//')
  echo "\$ $command"
  sh -c "$command" </dev/null >out 2>err
  code=$?
  cat out err
  [ "$code" = "$expected" ] || fail "exit $code, the README says $expected: $command"
  count=$((count + 1))
done <examples
echo "passed: $count examples"
