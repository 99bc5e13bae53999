#!/usr/bin/env bash
# Builds Rocket Altitude with its tests into build/ and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROCKET_BUILD_TESTS=ON -DROCKET_BUILD_BENCHMARKS=ON
cmake --build build -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
# Several test programs at once, but not so many that windows wait seconds to activate.
(cd build && ctest --output-on-failure -j4)

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
scripts/sanitize.sh
# A short run of every fuzz target.
scripts/fuzz.sh 20000
# The toolkit-free libraries and their tests cross-built for Windows and run under Wine.
scripts/test-windows.sh
