#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each of them.
#   scripts/fuzz.sh [inputs per target]     default 20000 (the short run of the test suite)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20000}
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DROCKET_CORE_ONLY=ON -DROCKET_FUZZ=ON -DROCKET_SANITIZE=ON -DROCKET_BUILD_TESTS=OFF -DROCKET_WARNINGS_AS_ERRORS=ON >/dev/null
source scripts/jobs.sh
cmake --build build-fuzz -j"$build_jobs" >/dev/null
status=0
for target in read_number flight_model results_file calculators motor_files; do
    corpus=$(mktemp -d -p build-fuzz)
    cp fuzz/corpus/"$target"/* "$corpus"/
    log=$(mktemp -p build-fuzz)
    if build-fuzz/fuzz/"$target"_fuzz -runs="$runs" -max_len=256 -timeout=10 -print_final_stats=1 \
            "$corpus" >"$log" 2>&1; then
        echo "$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') inputs, no failure"
    else
        echo "$target: FAILED"; tail -n 40 "$log"; status=1
    fi
    rm -rf "$corpus" "$log"
done
exit $status
