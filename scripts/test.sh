#!/usr/bin/env bash
# Builds Rocket Altitude with its tests into build/ and runs the whole suite, then builds
# it the way the README's Installing block does, checks that two such builds of the last
# commit give the same package, builds it once with Clang, runs the same suite under the
# sanitizers and a short run of every fuzz target, and checks the code's layout and lint
# (scripts/check-style.sh). Warnings are errors in every build here. Honours
# CMAKE_BUILD_PARALLEL_LEVEL (all cores unless set). At the end, every skipped test is
# listed with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
source scripts/jobs.sh
strict=(-DROCKET_WARNINGS_AS_ERRORS=ON)

# The suites that ran, each with its console log, for the list of skipped tests at the end.
suites=()
list_skips() {
    local listing="" suite
    for suite in "${suites[@]}"; do
        [ -f "$suite/ctest.log" ] && listing+=$(scripts/list-skips.sh "$suite" "$suite/ctest.log")$'\n'
    done
    if [ -n "${listing//$'\n'/}" ]; then
        echo "== Skipped tests, with their reasons"
        printf '%s' "$listing" | grep -v '^$'
    fi
}
trap list_skips EXIT
# A suite about to run: its console log of an earlier run is no longer its own.
begin_suite() { rm -f "$1/ctest.log"; suites+=("$1"); }

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DROCKET_BUILD_TESTS=ON \
      -DROCKET_BUILD_BENCHMARKS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "${strict[@]}"
cmake --build build -j"$build_jobs"
export QT_QPA_PLATFORM=offscreen
begin_suite build
(cd build && ctest --output-on-failure -j"$test_jobs") | tee build/ctest.log

# The layout (.clang-format) and lint (.clang-tidy) of the project's own files.
echo "== Style: clang-format and clang-tidy"
scripts/check-style.sh build

# As the README installs it: Release (-O3), the program alone, and its Debian package.
echo "== Release build, as in the README's Installing block (build-release/)"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "${strict[@]}" >/dev/null
cmake --build build-release -j"$build_jobs"
(cd build-release && cpack -G DEB >/dev/null) && ls build-release/rocket-altitude_*.deb

# The same package built twice from the last commit, in two fresh clones at different paths
# and times, must come out byte for byte the same.
echo "== Reproducible package: two builds of the last commit compared (build-release/tests/packaging/)"
tests/packaging/test_reproducible.sh . build-release/tests/packaging

# With Clang: everything built, and the suite run but for the package tests, which the
# first build has run (the memory check included, on Clang's debug information).
echo "== Clang build and suite (build-clang/)"
cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DBUILD_TESTING=ON -DROCKET_BUILD_TESTS=ON "${strict[@]}" >/dev/null
cmake --build build-clang -j"$build_jobs"
begin_suite build-clang
(cd build-clang && ctest --output-on-failure -j"$test_jobs" -LE 'bench|packaging') | tee build-clang/ctest.log

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
begin_suite build-asan
scripts/sanitize.sh
# A short run of every fuzz target.
scripts/fuzz.sh 20000
# The toolkit-free libraries and their tests cross-built for Windows and run under Wine.
begin_suite build-windows
scripts/test-windows.sh
