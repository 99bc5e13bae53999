#!/bin/sh
# Runs the scripted session on a Wayland compositor of the test's own: Weston's headless
# backend, its socket and runtime folder in the build folder. Exits 77 (skipped) where no
# compositor can be started or Qt has no Wayland platform plugin.
#   wayland_session.sh SESSION_PROGRAM BUILD_DIR
set -u
session=$1
build=$2

skip() {
    echo "SKIPPED: $*"
    # CI is meant to have everything: there a missing prerequisite fails the test.
    [ "${CI:-}" = true ] && { echo "FAIL: under CI=true a missing prerequisite is a failure"; exit 1; }
    exit 77
}
command -v weston >/dev/null || skip "weston is not installed (scripts/install-deps.sh test installs it)"

mkdir -p "$build/tests/session"
runtime=$(mktemp -d "$build/tests/session/wayland.XXXXXX")
chmod 700 "$runtime"
weston_pid=
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

export XDG_RUNTIME_DIR="$runtime"
weston --backend=headless-backend.so --socket=rocket-session --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
# Within 30 s: a busy machine of two cores can take seconds to start a program.
for _ in $(seq 300); do
    [ -S "$runtime/rocket-session" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$runtime/rocket-session" ]; then
    tail -n 5 "$runtime/weston.log"
    skip "weston could not start a headless Wayland compositor"
fi

# Under the sanitizers: the leak checker tells the system libraries' leaks apart by the
# libraries on their stacks, and the Wayland ones need whole stacks unwound to be seen.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
# A headless compositor has no seat, so no input method: Qt 6.4's Wayland input context
# would reach for the missing seat when a field asks for its input panel.
WAYLAND_DISPLAY=rocket-session QT_QPA_PLATFORM=wayland QT_IM_MODULE=none "$session" >"$runtime/session.log" 2>&1
status=$?
grep -v 'qWaitForWindowActive was called on a platform' "$runtime/session.log"
if grep -q 'Could not find the Qt platform plugin "wayland"\|Could not load the Qt platform plugin "wayland"' "$runtime/session.log"; then
    skip "Qt has no Wayland platform plugin here (Debian package qt6-wayland)"
fi
[ "$status" -eq 0 ] || echo "FAIL: the scripted session on Wayland ended with status $status"
exit "$status"
