#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# and runs the whole test suite there, the GUI tests included.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DROCKET_SANITIZE=ON -DROCKET_BUILD_TESTS=ON \
      -DROCKET_BUILD_BENCHMARKS=OFF -DROCKET_WARNINGS_AS_ERRORS=ON >/dev/null
source scripts/jobs.sh
cmake --build build-asan -j"$build_jobs"
export QT_QPA_PLATFORM=offscreen
# Leaks inside the system's font and graphics libraries are theirs, not the program's.
# (quoted: the clone's path may hold a blank)
export LSAN_OPTIONS="suppressions='$PWD/scripts/lsan.supp':print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The package tests belong to the plain build: an instrumented program is not shipped.
(cd build-asan && ctest --output-on-failure -j"$test_jobs" -LE "bench|packaging") | tee build-asan/ctest.log
