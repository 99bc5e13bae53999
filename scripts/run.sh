#!/usr/bin/env bash
# Builds Rocket Altitude into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build --target rocket-altitude -j"$(nproc)"
exec build/rocket-altitude
