#!/usr/bin/env bash
# The project's own C and C++ files, one path a line, relative to the top: what the style
# checks look at.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -- '*.cpp' '*.h' '*.c'
