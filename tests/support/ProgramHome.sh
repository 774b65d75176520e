# Sourced by a program's ProgramTest.sh once it has set $home and $program: a fresh home of the
# program's own, `run ARGS...` (what the program wrote is printed, its exit code left in $code)
# and `fail MESSAGE`.
rm -rf "$home"
mkdir -p "$home"
export KELVANE_HOME="$home"
out="$home/stdout" err="$home/stderr"
run() {
  "$program" "$@" >"$out" 2>"$err"
  code=$?
  cat "$out" "$err"
}
fail() {
  echo "FAILED: $*"
  exit 1
}
