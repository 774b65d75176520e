#!/bin/sh
# The toolhaven program as something outside the system runs it, on a home of its own:
# ProgramTest.sh CASE PROGRAM DEMO HOME. Each case prints what the program wrote and fails with a
# line that says what was wrong.
set -u
case_name=$1 program=$2 demo=$3 home=$4
. "$(dirname "$0")/../../support/ProgramHome.sh"
unset KELVANE_ERP_DB
case $case_name in
  usage)
    run 'nonsense@'; [ $code = 2 ] && grep -q '^usage: toolhaven' "$err" || fail "another command: usage, 2"
    ! grep -q 'message box' "$err" || fail "another command shows nothing"
    run; [ $code = 2 ] && grep -q '^usage: toolhaven' "$err" || fail "no arguments: usage, 2"
    grep -q 'Invalid procedure call or argument' "$err" || fail "no arguments: the trap's box"
    run 'ValidateWordTemplate@C:\x@a.dot@yes@1@'; [ $code = 2 ] || fail "a flag yes: 2"
    grep -q 'Type mismatch' "$err" || fail "a flag yes: the trap's box"
    ;;
  demo)
    # The demo designs its Word and Excel templates in the user's templates folder.
    "$demo" >"$home/demo.out" 2>&1 || { cat "$home/demo.out"; fail "the demo did not run"; }
    templates=$(printf 'C:%s' "$home/Templates" | tr / '\\')
    run "ValidateExcelTemplate@$templates@Customer Overview.xlt@1@1@"
    [ $code = 0 ] || fail "the Excel template: 0"
    run "ValidateWordTemplate@$templates@Order Confirmation.dot@1@1@"
    [ $code = 0 ] || fail "the Word template: 0"
    run "ValidateExcelTemplate@$templates@No Such Template.xlt@1@1@"
    [ $code = 1 ] && grep -q 'message box' "$err" || fail "a missing workbook: the box, 1"
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo "passed: $case_name"
