#!/usr/bin/env bash
# The file writer as other programs and the system meet it, with one system call slowed or
# made to fail by strace: two programs replacing one file at once, a write killed right
# after it took room or while its copy was flushed, the copy a killed write leaves where the
# system has no unnamed files, and a PDF file whose write fails after its old content was
# overwritten.
#
#   file_write_test.sh PATH/TO/file_write_driver PATH/TO/print_driver [SCRATCH_PARENT]
#
# Exits 77 (skipped) without strace; under CI=true that is a failure.
set -u

writer=${1:?usage: file_write_test.sh FILE_WRITE_DRIVER PRINT_DRIVER [SCRATCH_PARENT]}
printer=${2:?usage: file_write_test.sh FILE_WRITE_DRIVER PRINT_DRIVER [SCRATCH_PARENT]}
scratch_parent=${3:-$PWD}
if locale -a 2>/dev/null | grep -qix 'c\.utf-\?8'; then export LC_ALL=C.UTF-8; else export LC_ALL=C; fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# In a sanitizer build: the leak checker cannot run under strace (the last setting holds).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

skip() {
    if [ "${CI:-}" = true ]; then echo "FAILED (a skip counts as a failure under CI=true): $*"; exit 1; fi
    echo "SKIPPED: $*"
    exit 77
}
command -v strace >/dev/null 2>&1 || skip "strace is not installed (package strace)"
# strace needs ptrace, which some containers forbid.
strace -qq -o /dev/null true 2>/dev/null || skip "strace cannot trace a program here (ptrace is not allowed)"

dir=$(mktemp -d "$scratch_parent/file-write-test.XXXXXX") || skip "no scratch folder in $scratch_parent"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# COUNT times CHARACTER, as a file's expected content.
repeated() { head -c "$1" /dev/zero | tr '\0' "$2"; }
same_as() { cmp -s "$1" <(repeated "$2" "$3"); }
zeros_in() { tr -cd '\0' <"$1" | wc -c; }

# Waits until a program holds a lock (flock) on FILE.
wait_for_lock() {
    local file=$1 inode
    inode=$(stat -c %i "$file")
    for _ in $(seq 1 200); do
        grep -q "FLOCK .*:$inode " /proc/locks && return 0
        sleep 0.05
    done
    return 1
}

# Waits until the strace log LOG shows the system call CALL begun.
wait_for_call() {
    local log=$1 call=$2
    for _ in $(seq 1 200); do
        grep -q "$call(" "$log" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

# The driver strace started, killed at once, as a crash or a kill -9 ends a program.
kill_traced() {
    local tracer=$1 child
    child=$(pgrep -P "$tracer" | head -n 1)
    [ -n "$child" ] || return 1
    kill -9 "$child"
    # strace itself would sit out the rest of its delay.
    kill -9 "$tracer" 2>/dev/null
    wait "$tracer" 2>/dev/null
    return 0
}

# --- Two programs replace one hard-linked file (written where it stands). The first is
# slowed before it sets the length; the second waits for it, then writes after it, or,
# when the first takes longer than it waits, writes nothing and says why.
for case in "0.3s after" "4s refused"; do
    read -r delay outcome <<<"$case"
    file="$dir/race-$outcome.txt"
    repeated 70000 o >"$file"
    ln "$file" "$file.link"
    strace -f -qq -o /dev/null -e trace=ftruncate -e inject=ftruncate:delay_enter="$delay" \
        "$writer" "$file" 61145 a >"$dir/first.out" &
    first=$!
    wait_for_lock "$file" || fail "race-$outcome: the first writer never locked the file"
    second_told=$("$writer" "$file" 60606 b)
    second_status=$?
    wait "$first"
    first_status=$?
    [ "$first_status" -eq 0 ] || fail "race-$outcome: the first writer failed: $(cat "$dir/first.out")"
    [ "$(zeros_in "$file")" -eq 0 ] || fail "race-$outcome: the file holds $(zeros_in "$file") zero bytes"
    if [ "$outcome" = after ]; then
        [ "$second_status" -eq 0 ] || fail "race-after: the second writer failed: $second_told"
        same_as "$file" 60606 b || fail "race-after: the file is not exactly the second writer's content"
    else
        [ "$second_status" -eq 1 ] || fail "race-refused: the second writer did not give up: $second_told"
        [ "$second_told" = "another program is writing that file; try again once it has finished" ] ||
            fail "race-refused: the second writer said: $second_told"
        same_as "$file" 61145 a || fail "race-refused: the file is not exactly the first writer's content"
    fi
    cmp -s "$file" "$file.link" || fail "race-$outcome: the two names differ"
    echo "race-$outcome: one writer's content, whole, under both names; the second said: $second_told"
done

# --- A write killed where it stands: right after it took room for a longer content, and
# after a shorter content's bytes, before the length was set. Neither leaves zero bytes;
# the first leaves the old content.
for case in "fallocate delay_exit 8000 old" "ftruncate delay_enter 3000 mixed"; do
    read -r call when count expected <<<"$case"
    file="$dir/killed-$call.txt"
    repeated 5000 o >"$file"
    ln "$file" "$file.link"
    strace -f -qq -o "$dir/$call.log" -e trace="$call" -e inject="$call":"$when"=10s \
        "$writer" "$file" "$count" n >/dev/null &
    tracer=$!
    wait_for_call "$dir/$call.log" "$call" || fail "killed-$call: the write never reached $call"
    kill_traced "$tracer" || fail "killed-$call: no driver to kill"
    [ "$(zeros_in "$file")" -eq 0 ] || fail "killed-$call: the file holds $(zeros_in "$file") zero bytes"
    if [ "$expected" = old ]; then
        same_as "$file" 5000 o || fail "killed-$call: the old content is not whole"
    else
        cmp -s "$file" <(repeated 3000 n; repeated 2000 o) || fail "killed-$call: not the new bytes over the old"
    fi
    cmp -s "$file" "$file.link" || fail "killed-$call: the two names differ"
    echo "killed-$call: no zero bytes, $(stat -c %s "$file") bytes, $expected content"
done

# --- A write killed while its complete copy is flushed: the old file stays whole, and the
# copy, which had no name yet, leaves nothing behind.
mkdir "$dir/flushed"
file="$dir/flushed/results.txt"
repeated 5000 o >"$file"
strace -f -qq -o "$dir/fdatasync.log" -e trace=fdatasync -e inject=fdatasync:delay_enter=10s \
    "$writer" "$file" 61145 n >/dev/null &
tracer=$!
wait_for_call "$dir/fdatasync.log" fdatasync || fail "killed-flush: the write never flushed its copy"
kill_traced "$tracer" || fail "killed-flush: no driver to kill"
same_as "$file" 5000 o || fail "killed-flush: the old file is not whole"
[ "$(ls -A "$dir/flushed")" = results.txt ] || fail "killed-flush: left behind: $(ls -A "$dir/flushed")"
echo "killed-flush: the old file whole and nothing else in its folder"

# --- Where the system has no unnamed files (told here by strace failing the writer's third
# open in the folder, its unnamed copy, as such a file system fails it), the copy has a name
# of its own. A write killed before that copy takes the file's place leaves it behind; the
# next write into the folder, with no other write running there, removes it.
mkdir "$dir/named"
file="$dir/named/results.txt"
repeated 5000 o >"$file"
strace -f -qq -o "$dir/named.log" -P "$dir/named" -e trace=openat,renameat \
    -e inject=openat:error=EOPNOTSUPP:when=3 -e inject=renameat:delay_enter=10s \
    "$writer" "$file" 61145 n >/dev/null &
tracer=$!
wait_for_call "$dir/named.log" renameat || fail "killed-named: the write never came to its rename"
grep -q "O_TMPFILE.*EOPNOTSUPP" "$dir/named.log" || fail "killed-named: the unnamed copy was not refused: $(cat "$dir/named.log")"
kill_traced "$tracer" || fail "killed-named: no driver to kill"
same_as "$file" 5000 o || fail "killed-named: the old file is not whole"
left=$(ls -A "$dir/named" | grep -v '^results\.txt$')
[[ "$left" =~ ^\.rocket-results-[0-9a-f]{8}\.tmp$ ]] || fail "killed-named: expected the killed write's copy, found: $left"
told=$("$writer" "$dir/named/new.txt" 10 m) || fail "killed-named: the next write failed: $told"
[ "$(ls -A "$dir/named" | tr '\n' ' ')" = "new.txt results.txt " ] ||
    fail "killed-named: after the next write the folder holds: $(ls -A "$dir/named")"
echo "killed-named: the killed write's copy $left removed by the next write into its folder"
# A named copy whose rename fails is removed at once.
told=$(strace -f -qq -o /dev/null -P "$dir/named" -e trace=openat,renameat \
    -e inject=openat:error=EOPNOTSUPP:when=3 -e inject=renameat:error=EIO "$writer" "$file" 100 f) &&
    fail "failed-named: the failed rename was not told"
same_as "$file" 5000 o || fail "failed-named: the old file is not whole"
[ "$(ls -A "$dir/named" | tr '\n' ' ')" = "new.txt results.txt " ] ||
    fail "failed-named: left behind: $(ls -A "$dir/named")"
echo "failed-named: told \"$told\", the old file whole and no copy left"

# --- The PDF file over a hard-linked old file, when setting the length fails after the new
# pages were written: the message says the file holds only part of the pages.
mkdir "$dir/pdf"
printf 'OLD PDF' >"$dir/pdf/old.pdf"
ln "$dir/pdf/old.pdf" "$dir/pdf/other.pdf"
told=$(strace -f -qq -o /dev/null -e trace=ftruncate -e inject=ftruncate:error=EIO "$printer" pdf "$dir/pdf/old.pdf" 2>&1) &&
    fail "pdf-partial: the Print command reported no failure"
expected="Could not save the charts in the PDF file “$dir/pdf/old.pdf”: the system reported “Input/output error”. The file now holds only part of the pages."
grep -qF "$expected" <<<"$told" || fail "pdf-partial: told: $told"
echo "pdf-partial: told the file holds only part of the pages"
# Failing before anything was overwritten (no room for the new pages) keeps it as it was.
printf 'OLD PDF' >"$dir/pdf/old.pdf"
told=$(strace -f -qq -o /dev/null -e trace=fallocate -e inject=fallocate:error=ENOSPC "$printer" pdf "$dir/pdf/old.pdf" 2>&1) &&
    fail "pdf-kept: the Print command reported no failure"
grep -qF "is full. Nothing was saved." <<<"$told" || fail "pdf-kept: told: $told"
[ "$(cat "$dir/pdf/old.pdf")" = "OLD PDF" ] || fail "pdf-kept: the old file changed"
[ "$(cat "$dir/pdf/other.pdf")" = "OLD PDF" ] || fail "pdf-kept: the other name changed"
echo "pdf-kept: the old file as it was, and told nothing was saved"

echo "PASSED: two writers never mix, a killed write leaves no zeros and no copy for good, a late PDF fault is told"
