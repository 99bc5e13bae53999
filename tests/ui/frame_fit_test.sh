#!/bin/sh
# Runs the frame fit test on an X server of its own (Xvfb, 1280 x 1024) with a window
# manager (openbox) that puts frames around the windows, at the scale given. Exits 77
# (skipped) where either is missing.
#   frame_fit_test.sh TEST_PROGRAM SCALE
set -u
program=$1
scale=$2

. "$(dirname "$0")/../x_server.sh"
require_tools Xvfb openbox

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

start_xvfb "$scratch" -dpi 96
HOME="$scratch" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
wm_pid=$!
sleep 1
kill -0 "$wm_pid" 2>/dev/null || { cat "$scratch/openbox.log"; echo "FAIL: openbox did not start"; exit 1; }

HOME="$scratch" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$program"
