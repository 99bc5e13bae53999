#!/usr/bin/env bash
# Builds Rocket Altitude into build/ and starts it. Honours CMAKE_BUILD_PARALLEL_LEVEL (all
# cores unless set).
set -euo pipefail
cd "$(dirname "$0")/.."
# The program's windows need a graphical session; say so before a build that would be for
# nothing (a platform chosen explicitly, QT_QPA_PLATFORM=offscreen say, is left to Qt).
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "Rocket Altitude needs a graphical session (X11 or Wayland), and none was found: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
    exit 1
fi
scripts/install-deps.sh build
source scripts/jobs.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build --target rocket-altitude -j"$build_jobs"
exec build/rocket-altitude
