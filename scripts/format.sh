#!/usr/bin/env bash
# Lays out the project's C and C++ files by .clang-format, in place:
#   scripts/format.sh            every file of the project
#   scripts/format.sh FILE...    these files
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then mapfile -t files < <(scripts/project-sources.sh); else files=("$@"); fi
clang-format-14 -i --style=file "${files[@]}"
