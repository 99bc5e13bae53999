# Sourced by the test scripts that need an X server of their own. Gives:
#   skip REASON...         says what is missing and exits 77 (skipped), or fails under CI=true
#   require_tools TOOL...  skips unless every tool is on PATH
#   start_xvfb FOLDER [XVFB-ARGUMENT...]
#                          starts Xvfb on a 1280 x 1024 screen, with its log in FOLDER, exports
#                          its DISPLAY and sets xvfb_pid (the caller stops it)
skip() {
    echo "SKIPPED: $*"
    # CI is meant to have everything: there a missing prerequisite fails the test.
    [ "${CI:-}" = true ] && { echo "FAIL: under CI=true a missing prerequisite is a failure"; exit 1; }
    exit 77
}

require_tools() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh test installs it)"
    done
}

start_xvfb() {
    folder=$1
    shift
    # -noreset: the server would reset each time its last client leaves (the scripts' xprop
    # and xdotool come and go) and refuse a client that connects meanwhile.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 "$@" -nolisten tcp -noreset 3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # Within 30 s: a busy machine of two cores can take seconds to start a program.
    for _ in $(seq 300); do
        [ -s "$folder/display" ] && break
        sleep 0.1
    done
    [ -s "$folder/display" ] || { cat "$folder/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
    DISPLAY=:$(cat "$folder/display")
    export DISPLAY
}
