#!/usr/bin/env bash
# The test command's list of skipped tests, on a real CTest run of a small project of its
# own: a GoogleTest case that skips, a script that skips with exit code 77, one that passes
# and one that prints "SKIPPED:" in passing but runs. Each skipped test is listed with its
# reason, and nothing else is.
set -euo pipefail
list_skips="$(cd "$(dirname "$0")/../.." && pwd)/scripts/list-skips.sh"
scratch=$(mktemp -d); trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
cat >CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(skips CXX)
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
add_executable(cases cases.cpp)
target_link_libraries(cases GTest::gtest GTest::gtest_main)
gtest_discover_tests(cases)
add_test(NAME script_skips COMMAND sh -c "echo starting; echo 'SKIPPED: no frobnicator on this machine'; exit 77")
set_tests_properties(script_skips PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME script_runs COMMAND sh -c "echo 'SKIPPED: only the slow half'; exit 0")
CMAKE
cat >cases.cpp <<'CPP'
#include <gtest/gtest.h>
TEST(Cases, SkipsForALocale) { GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed"; }
TEST(Cases, Passes) { EXPECT_EQ(2 + 2, 4); }
CPP
cmake -S . -B build >/dev/null
cmake --build build >/dev/null
(cd build && ctest >ctest.log 2>&1) || true
listed=$("$list_skips" build build/ctest.log)
expected="  Cases.SkipsForALocale  [build]
      the de_DE.UTF-8 locale is not installed
  script_skips  [build]
      no frobnicator on this machine"
if [ "$listed" != "$expected" ]; then
    echo "FAIL: the list of skipped tests reads:"; printf '%s\n' "$listed"
    echo "expected:"; printf '%s\n' "$expected"
    exit 1
fi
echo "the skipped tests are listed with their reasons"
