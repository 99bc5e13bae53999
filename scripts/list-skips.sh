#!/usr/bin/env bash
# Lists every test that CTest reported as skipped, each with its reason: the test's own
# "SKIPPED:" lines, or GoogleTest's skip message. Prints nothing when nothing was skipped.
#   scripts/list-skips.sh BUILD-FOLDER CTEST-CONSOLE-LOG
# CTest names the skipped tests only on its console ("N - name (Skipped)"); their output,
# with the reason, is in the build folder's Testing/Temporary/LastTest.log.
set -euo pipefail
build="$1" console="$2"
log="$build/Testing/Temporary/LastTest.log"
sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$console" | while IFS= read -r name; do
    echo "  $name  [$build]"
    reasons=$(awk -v name="$name" '
        $0 ~ /^[0-9]+\/[0-9]+ Testing: / { sub(/^[0-9]+\/[0-9]+ Testing: /, ""); ours = ($0 == name); next }
        ours && /^Output:$/ { inside = 1; next }
        !inside { next }
        /^<end of output>$/ { inside = 0; ours = 0; next }
        /SKIPPED:/ { sub(/^.*SKIPPED:[[:space:]]*/, ""); print; next }
        /: Skipped$/ { if ((getline line) > 0 && line !~ /^\[/) print line }
    ' "$log" 2>/dev/null)
    if [ -n "$reasons" ]; then
        printf '%s\n' "$reasons" | sed 's/^/      /'
    else
        echo "      (the test printed no reason)"
    fi
done
