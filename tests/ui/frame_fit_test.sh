#!/bin/sh
# Runs the frame fit test on an X server of its own with a window manager that puts frames
# around the windows (window_manager_test.sh), at the scale given.
#   frame_fit_test.sh TEST_PROGRAM SCALE
set -u
QT_SCALE_FACTOR=$2 exec "$(dirname "$0")/window_manager_test.sh" "$1"
