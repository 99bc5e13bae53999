#!/bin/sh
# Runs a test program on an X server of its own (Xvfb, 1280 x 1024) with a window manager
# (openbox) that frames and activates the windows. Exits 77 (skipped) where either is missing.
#   window_manager_test.sh TEST_PROGRAM
set -u
program=$1

. "$(dirname "$0")/../x_server.sh"
require_tools Xvfb openbox xprop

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
# Until openbox owns the screen (within 30 s, as on a busy machine of two cores); without it
# the dialogs are never made active.
for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
kill -0 "$wm_pid" 2>/dev/null || { cat "$scratch/openbox.log"; echo "FAIL: openbox did not start"; exit 1; }

HOME="$scratch" QT_QPA_PLATFORM=xcb "$program"
