#!/usr/bin/env bash
# Where the memory above the floor goes after Chart: the program's probe (its windows as
# main() builds them, Chart run on the worked example's engine through its Save dialog) and the floor (two bare
# chart windows with the same 44 curves and legends) each write their /proc/self/smaps
# the moment they report their peak memory, offscreen and under an X server of their own
# (Xvfb); bench/memory_breakdown.py prints the two side by side by kind of memory.
#   bench/memory_breakdown.sh [BUILD_DIR]      (build unless told)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

breakdown() {  # display-name, then the environment for both probes
    local name=$1; shift
    local program floor
    program=$(env "$@" ROCKET_PROBE_SMAPS="$work/program" "$build/bench/rocket_probe_program" --chart-saved 2>/dev/null)
    floor=$(env "$@" ROCKET_PROBE_SMAPS="$work/floor" "$build/bench/rocket_probe_bare_charts" --peak-memory 2>/dev/null)
    echo "peak memory after Chart ($name): program ${program#peak_kb } kB, floor ${floor#peak_kb } kB (VmHWM)"
    python3 "$here/memory_breakdown.py" "$work/program" "$work/floor" "resident memory at that moment ($name)"
    echo
}

breakdown offscreen QT_QPA_PLATFORM=offscreen

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
breakdown Xvfb QT_QPA_PLATFORM=xcb DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
