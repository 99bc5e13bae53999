#!/usr/bin/env bash
# Builds Rocket Altitude with its tests into build/ and runs the whole suite, then builds
# it the way the README's Installing block does and once with Clang, and runs the same
# suite under the sanitizers and a short run of every fuzz target. Warnings are errors in
# every build here. Honours CMAKE_BUILD_PARALLEL_LEVEL (all cores unless set).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
strict=(-DROCKET_WARNINGS_AS_ERRORS=ON)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DROCKET_BUILD_TESTS=ON \
      -DROCKET_BUILD_BENCHMARKS=ON "${strict[@]}"
cmake --build build -j"$jobs"
export QT_QPA_PLATFORM=offscreen
# Several test programs at once, but not so many that windows wait seconds to activate.
(cd build && ctest --output-on-failure -j4)

# As the README installs it: Release (-O3), the program alone, and its Debian package.
echo "== Release build, as in the README's Installing block (build-release/)"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "${strict[@]}" >/dev/null
cmake --build build-release -j"$jobs"
(cd build-release && cpack -G DEB >/dev/null) && ls build-release/rocket-altitude_*.deb

# With Clang: everything built, and the suite run but for the package tests, which the
# first build has run (the memory check included, on Clang's debug information).
echo "== Clang build and suite (build-clang/)"
cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DBUILD_TESTING=ON -DROCKET_BUILD_TESTS=ON "${strict[@]}" >/dev/null
cmake --build build-clang -j"$jobs"
(cd build-clang && ctest --output-on-failure -j4 -LE 'bench|packaging')

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
scripts/sanitize.sh
# A short run of every fuzz target.
scripts/fuzz.sh 20000
# The toolkit-free libraries and their tests cross-built for Windows and run under Wine.
scripts/test-windows.sh
