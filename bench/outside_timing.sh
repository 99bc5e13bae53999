#!/usr/bin/env bash
# Times the program from outside, as a user meets it: under an X server of its own (Xvfb)
# with a window manager (openbox), fresh processes of build/rocket-altitude each given one
# input through XTEST, the answer seen through X DAMAGE (bench/outside_timing.c). Each pair
# of scenarios runs in turns, RUNS fresh processes each, and prints both medians and their
# ratio.
#   bench/outside_timing.sh [BUILD_DIR] [RUNS]      (build and 7 unless told)
# Needs xvfb, openbox, libx11-dev, libxdamage-dev and libxtst-dev (scripts/install-deps.sh test).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-7}
program="$build/rocket-altitude"
probe="$build/bench/rocket_probe_program"
for needed in "$program" "$probe"; do
    [ -x "$needed" ] || { echo "missing $needed: build the program and its benchmarks first" >&2; exit 1; }
done
tool="$build/bench/outside_timing"
cc -O2 -Wall -o "$tool" "$here/outside_timing.c" -lX11 -lXdamage -lXtst

work=$(mktemp -d)
xvfb_pid="" wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

# The buttons' centres in the main window, as the program lays them out on this display.
centres=$("$probe" --button-centres 2>/dev/null)
calculate=$(awk '$1 == "cmdCalc" {print $2 "," $3}' <<<"$centres")
chart=$(awk '$1 == "cmdChart" {print $2 "," $3}' <<<"$centres")
[ -n "$calculate" ] && [ -n "$chart" ] || { echo "the probe gave no button centres" >&2; exit 1; }

cd "$work"  # "Open Engine File" opens in the current folder
measure() {  # scenario [--at X,Y]; start-up-floor starts the floor window instead
    local scenario=$1; shift
    if [ "$scenario" = start-up-floor ]; then
        # shellcheck disable=SC2086
        "$tool" start-up -- $floor_window 2>>"$work/errors" || echo fail
    else
        "$tool" "$@" "$scenario" -- "$program" 2>>"$work/errors" || echo fail
    fi
}
median() { sort -g | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

failed=0
compare() {  # label thing-scenario thing-args floor-label floor-scenario floor-args
    local label=$1 thing=$2 thing_at=$3 floor_label=$4 floor=$5 floor_at=$6
    local t f ts=() fs=()
    measure "$thing" $thing_at >/dev/null; measure "$floor" $floor_at >/dev/null  # unmeasured, caches warm
    for _ in $(seq "$runs"); do
        t=$(measure "$thing" $thing_at); f=$(measure "$floor" $floor_at)
        if [ "$t" = fail ] || [ "$f" = fail ]; then
            echo "$label / $floor_label: not measured ($(grep -Ev "^(QStandardPaths|This plugin)" "$work/errors" | tail -1))"; failed=1; return
        fi
        ts+=("$t"); fs+=("$f")
    done
    local tm fm
    tm=$(printf '%s\n' "${ts[@]}" | median); fm=$(printf '%s\n' "${fs[@]}" | median)
    echo "$label: median $tm ms (${ts[*]}); $floor_label: median $fm ms (${fs[*]})"
    awk -v l="$label" -v fl="$floor_label" -v t="$tm" -v f="$fm" -v n="$runs" \
        'BEGIN {printf "outside, %d fresh processes each: %s / %s = %.2f\n", n, l, fl, t / f}'
}

floor_window="$build/bench/rocket_probe_empty_window --menu-bar=$(awk '$1 == "window" {print $2 "x" $3}' <<<"$centres") --stay"
compare "start-up to last paint" start-up "" "main window with menu bar" start-up-floor ""
compare "a key typed at first paint" key-at-first-paint "" "a second later" key-later ""
compare "Alt+A" alt-a "" "a click on Calculate" click-calculate "--at $calculate"
compare "Alt+C to the Save dialog" alt-c "" "a click on Chart" click-chart "--at $chart"
compare "the second Open Engine File" engine-second "" "the Save dialog by click" click-chart "--at $chart"
exit $failed
