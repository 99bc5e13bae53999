#!/usr/bin/env bash
# Runs the scripted session (start, example A and Calculate, both calculators, Chart with a
# file in a temporary folder, Exit) under Valgrind's memcheck and prints its error and leak
# summaries. Any invalid read or write, use of an uninitialised value or block definitely
# lost makes it fail. About 15 seconds; the test suite runs the same check (test scripted_session_memcheck).
# Usage: scripts/memcheck.sh [build folder, build/ unless given]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if ! command -v valgrind >/dev/null; then
    echo "valgrind is not installed (Debian package valgrind)" >&2
    exit 2
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROCKET_BUILD_TESTS=ON >/dev/null
fi
source scripts/jobs.sh
cmake --build "$build" -j"$build_jobs" --target rocket_session

log="$(mktemp -p "$build")"
trap 'rm -f "$log"' EXIT
status=0
# No suppressions: the session ends through its own event loop and every window is
# destroyed, so whatever is definitely lost is worth a look, in whichever library.
# Qt's regular expressions run interpreted: memcheck cannot follow the machine code they
# otherwise compile at run time and reports jumps on uninitialised values inside it.
QT_ENABLE_REGEXP_JIT=0 QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite \
    --error-exitcode=1 --num-callers=40 --log-file="$log" \
    "$build/tests/session/rocket_session" || status=$?

if [ "$status" -ne 0 ]; then
    # The errors themselves, for whoever has to fix them.
    sed -n '/^==[0-9]*== \(Invalid\|Conditional\|Use of\|Mismatched\|.*definitely lost\)/,/^==[0-9]*== $/p' "$log"
fi
grep -E "ERROR SUMMARY" "$log" | sed 's/^==[0-9]*== //'
sed -n '/LEAK SUMMARY/,/suppressed:/p' "$log" | sed 's/^==[0-9]*== //'
exit "$status"
