#!/bin/sh
# The papermint program as the ERP side runs it, on a home of its own: ProgramTest.sh CASE PROGRAM
# HOME. Each case prints what the program wrote and fails with a line that says what was wrong.
set -u
case_name=$1 program=$2 home=$3
. "$(dirname "$0")/../../support/ProgramHome.sh"
case $case_name in
  usage)
    run; [ $code = 2 ] && grep -q usage "$err" || fail "no arguments: usage, 2"
    run --out; [ $code = 2 ] && grep -q usage "$err" || fail "--out without a folder: usage, 2"
    run --bogus 'Qarn@'; [ $code = 2 ] || fail "an unknown option: 2"
    run --help; [ $code = 0 ] && grep -q -- "--out DIR" "$out" || fail "--help: usage on stdout, 0"
    ;;
  refused)
    run Qarn
    [ $code = 2 ] || fail "a line Papermint refused: 2"
    grep -q 'message box "Creating document(s)..."' "$err" || fail "the message's title"
    grep -q 'Invalid procedure call or argument' "$err" || fail "the message"
    grep -q '^papermint: the argument text: Invalid procedure call or argument$' "$err" || fail "the reason"
    grep -q '^usage: papermint' "$err" || fail "the usage"
    grep -q '^0 documents saved' "$out" || fail "the count"
    ;;
  unwritable)
    : >"$home/blocker"
    run --out "$home/blocker/out" 'Qarn@SetTemplate@C:\none.dot@1@4@1@17@100@1@'
    [ $code = 1 ] && grep -q 'papermint: cannot make the folder' "$err" || fail "folder: 1"
    ! grep -q 'message box' "$err" || fail "Papermint started"
    ;;
  orders)
    # The first run sets the desktop up (the base templates in the user's templates folder); the
    # ERP side then hands Papermint a copy of a template in a folder of its own in the user's Temp.
    run Qarn
    mkdir -p "$home/Temp/erp copy"
    cp "$home/Templates/Qarn Related Word Template - Base.dot" "$home/Temp/erp copy/Offer.dot"
    template=$(printf 'C:%s' "$home/Temp/erp copy/Offer.dot" | tr / '\\')
    cd "$home" || fail "no home"
    run --out pm-out "Qarn@SetTemplate@$template@1@4@1@17@100@1@"
    [ $code = 0 ] || fail "exit status"
    [ "$(grep -c '\.docx$' "$out")" = 4 ] || fail "four .docx paths"
    grep -q '^4 documents saved' "$out" || fail "the count"
    missing=$(grep '\.docx$' "$out" | while read -r path; do [ -s "$path" ] || echo "$path"; done)
    [ -z "$missing" ] || fail "missing: $missing"
    # Each document carries styles and core properties, as the word processor's own do.
    bare=$(grep '\.docx$' "$out" | while read -r path; do
      grep -aq 'word/styles.xml' "$path" && grep -aq 'docProps/core.xml' "$path" || echo "$path"
    done)
    [ -z "$bare" ] || fail "without styles or core properties: $bare"
    [ "$(grep -c "^$home/pm-out/Document[1-4]\.docx$" "$out")" = 4 ] || fail "kept in pm-out"
    grep -q '%\] Creating the document Document4 ...' "$err" || fail "progress lines on stderr"
    ! grep -q "$(printf '\r')" "$err" || fail "redrawn outside a terminal"
    [ ! -e "$home/Temp/erp copy/Offer.dot" ] || fail "runtime deletes the template"
    ;;
  nothing)
    run --out "$home/out" 'Qarn@SetTemplate@C:\a.dot@abc@4@0@17@100@1@'
    [ $code = 1 ] || fail "document type abc: exit 1"
    grep -q '^papermint: nothing was made: ' "$err" || fail "document type abc: the reason on stderr"
    ! grep -q 'message box' "$err" || fail "document type abc: no box"
    # A request other than SetTemplate is a line refused before the request is read.
    run --out "$home/out" 'Qarn@GetTemplate@C:\a.dot@1@4@0@17@100@1@'
    [ $code = 2 ] || fail "GetTemplate: exit 2"
    grep -q '^papermint: the request "GetTemplate" is not "SetTemplate"$' "$err" || fail "GetTemplate: the reason"
    ! grep -q 'message box' "$err" || fail "GetTemplate: no box"
    ;;
  together)
    # Two programs starting at once on the new home share its databases: each runs (and refuses
    # the line, 2), or says why it cannot and exits 1; none is ended by an error nobody handles.
    "$program" Qarn >"$home/out1" 2>"$home/err1" &
    first=$!
    "$program" Qarn >"$home/out2" 2>"$home/err2" &
    second=$!
    wait $first
    code1=$?
    wait $second
    code2=$?
    cat "$home/out1" "$home/err1" "$home/out2" "$home/err2"
    for n in 1 2; do
      eval "c=\$code$n"
      [ "$c" -le 2 ] || fail "program $n ended with $c"
      [ "$c" = 0 ] || grep -q '^papermint: ' "$home/err$n" || fail "program $n: $c without a reason"
    done
    ;;
  crowded)
    # Fifty runs at once keeping four documents each into one folder, each on a template copy of
    # its own in the user's Temp as the ERP side hands it: every run keeps all four, under names
    # of their own, nothing overwritten, each path printed once.
    runs=50
    run Qarn
    for n in $(seq $runs); do
      mkdir -p "$home/Temp/erp $n"
      cp "$home/Templates/Qarn Related Word Template - Base.dot" "$home/Temp/erp $n/Offer.dot"
    done
    for n in $(seq $runs); do
      template=$(printf 'C:%s' "$home/Temp/erp $n/Offer.dot" | tr / '\\')
      ("$program" --out "$home/out" "Qarn@SetTemplate@$template@1@4@1@17@100@1@" \
        >"$home/out$n" 2>"$home/err$n"; echo $? >"$home/code$n") &
    done
    wait
    failed=
    for n in $(seq $runs); do
      [ "$(cat "$home/code$n")" = 0 ] || { failed="$failed $n:$(cat "$home/code$n")"; cat "$home/err$n"; }
    done
    [ -z "$failed" ] || fail "runs that did not exit 0:$failed"
    cat "$home"/out[0-9]* | grep '\.docx$' >"$home/printed"
    [ "$(wc -l <"$home/printed")" = $((runs * 4)) ] || fail "$(wc -l <"$home/printed") paths printed"
    [ "$(sort -u "$home/printed" | wc -l)" = $((runs * 4)) ] || fail "a path printed twice"
    missing=$(while read -r path; do [ -s "$path" ] || echo "$path"; done <"$home/printed")
    [ -z "$missing" ] || fail "printed but not there: $missing"
    [ "$(ls -A "$home/out" | wc -l)" = $((runs * 4)) ] || fail "the folder holds: $(ls -A "$home/out")"
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo "passed: $case_name"
