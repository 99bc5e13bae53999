#!/usr/bin/env bash
# Cross-builds the toolkit-free libraries (core, window models, results file text, chart
# plans, calculators) and their tests for 64-bit Windows with MinGW-w64 into build-windows/,
# and runs every test under Wine. Installs the Debian packages it needs when they are missing.
# Under CI=true a Wine that cannot start is a failure; elsewhere the run is skipped with a note.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-windows

scripts/install-deps.sh windows

# A Wine prefix of the build's own, quiet, with no offer to install Mono or Gecko. Its server
# stays up for the whole run, and Wine's own background processes are started here, away from
# the pipes through which test discovery and CTest read a test program's output (a background
# process started by the first test would hold its pipe open). The wine command starts the
# 64-bit loader of the wine64 package.
mkdir -p "$build/wine-prefix"
export WINEPREFIX=$PWD/$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver -k 2>/dev/null || true  # a server left by an interrupted run
started=false
if wineserver -p >"$build/wine.log" 2>&1; then
    trap 'wineserver -k 2>/dev/null || true' EXIT
    wine wineboot --init >>"$build/wine.log" 2>&1 && started=true
fi
if [ "$started" != true ]; then
    echo "Wine does not start here:" >&2; tail -n 20 "$build/wine.log" >&2
    if [ "${CI:-}" = true ]; then exit 1; fi
    echo "SKIPPED: the Windows build was not tested."; exit 0
fi

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROCKET_CORE_ONLY=ON -DROCKET_BUILD_TESTS=ON \
      -DROCKET_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
source scripts/jobs.sh
cmake --build "$build" -j"$build_jobs"
# Under Wine a test program now and then fails to start or to end (no output at all, or a
# hang after its last line) on a busy machine: such a test gets one more run. The programs
# themselves are deterministic, so a real failure fails both runs.
(cd "$build" && ctest --output-on-failure -j"$test_jobs" --repeat until-pass:2) | tee "$build/ctest.log"
if [ "${CI:-}" = true ] && grep -q '(Skipped)' "$build/ctest.log"; then
    echo "Under CI a skipped test is a failure." >&2; exit 1
fi
