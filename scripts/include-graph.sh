#!/usr/bin/env bash
# The folder-level include graph of src/: one line "FROM TO" for each folder FROM whose files
# include a header of folder TO (the project's own headers only).
set -euo pipefail
cd "$(dirname "$0")/../src"
find . -name '*.h' -o -name '*.cpp' | sort | while read -r file; do
    from=$(dirname "${file#./}")
    sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file" | while read -r header; do
        [ -f "$header" ] || continue
        to=$(dirname "$header")
        [ "$from" = "$to" ] || echo "$from $to"
    done
done | sort -u
