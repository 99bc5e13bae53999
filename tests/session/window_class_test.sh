#!/bin/sh
# Starts the program on an X server of the test's own (Xvfb) and reads, with xprop, the X11
# class its windows carry: the menu entry's StartupWMClass must name it, so that an X11
# taskbar matches the windows to the entry. Each window also carries an icon of its own
# (_NET_WM_ICON). Exits 77 (skipped) where Xvfb, xdotool or xprop is missing.
#   window_class_test.sh PROGRAM DESKTOP_FILE
set -u
program=$1
desktop=$2

. "$(dirname "$0")/../x_server.sh"
require_tools Xvfb xdotool xprop

scratch=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

start_xvfb "$scratch"

HOME="$scratch" QT_QPA_PLATFORM=xcb "$program" >"$scratch/program.log" 2>&1 &
program_pid=$!
window=
# Within 30 s: a busy machine of two cores can take seconds to start a program.
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^Rocket Altitude$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { cat "$scratch/program.log"; echo "FAIL: the main window did not appear"; exit 1; }

wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wanted" ] || { echo "FAIL: $desktop has no StartupWMClass"; exit 1; }
# WM_CLASS(STRING) = "rocket-altitude", "Rocket Altitude": the instance, then the class.
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
echo "WM_CLASS class: '$class'; StartupWMClass: '$wanted'"
failures=0
[ "$class" = "$wanted" ] || { echo "FAIL: the windows' class is not the menu entry's StartupWMClass"; failures=1; }
xprop -id "$window" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = ' ||
    { echo "FAIL: the main window carries no icon"; failures=1; }
[ "$failures" -eq 0 ] && echo "the windows' class and icon are the menu entry's"
[ "$failures" -eq 0 ]
