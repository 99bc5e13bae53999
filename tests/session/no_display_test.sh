#!/usr/bin/env bash
# Started where there is no graphical session, or where the one named cannot be opened, the
# program says so in one line and ends with status 1: no abort, no core dump, no Qt chatter.
#   no_display_test.sh PROGRAM
set -uo pipefail
program="$1"
failures=0
# name | environment for the start (the rest of the environment is emptied)
cases=(
    "no display at all|"
    "an X display that does not exist|DISPLAY=:987"
    "a Wayland display that does not exist|WAYLAND_DISPLAY=rocket-no-such-wayland XDG_RUNTIME_DIR=/tmp"
    "the X platform asked for without a display|QT_QPA_PLATFORM=xcb"
)
for entry in "${cases[@]}"; do
    name=${entry%%|*} settings=${entry#*|}
    # shellcheck disable=SC2086  # the settings are words on purpose
    output=$(env -i PATH="$PATH" HOME="${TMPDIR:-/tmp}" $settings timeout 20 "$program" 2>&1 </dev/null)
    status=$?
    lines=$(printf '%s\n' "$output" | grep -c .)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q 'needs a graphical session (X11 or Wayland)' <<<"$output"; then
        echo "FAIL: $name: status $status, $lines lines:"; printf '%s\n' "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok: $name: $output"
    fi
done
[ "$failures" -eq 0 ]
