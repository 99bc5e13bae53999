#!/bin/sh
# Runs the frame fit test on an X server of its own (Xvfb, 1280 x 1024) with a window
# manager (openbox) that puts frames around the windows, at the scale given. Exits 77
# (skipped) where either is missing.
#   frame_fit_test.sh TEST_PROGRAM SCALE
set -u
program=$1
scale=$2

skip() {
    echo "SKIPPED: $*"
    # CI is meant to have everything: there a missing prerequisite fails the test.
    [ "${CI:-}" = true ] && { echo "FAIL: under CI=true a missing prerequisite is a failure"; exit 1; }
    exit 77
}
for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh test installs it)"
done

scratch=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || { cat "$scratch/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
DISPLAY=:$(cat "$scratch/display")
export DISPLAY
HOME="$scratch" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
wm_pid=$!
sleep 1
kill -0 "$wm_pid" 2>/dev/null || { cat "$scratch/openbox.log"; echo "FAIL: openbox did not start"; exit 1; }

HOME="$scratch" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$program"
