#!/usr/bin/env bash
# Fails on a file laid out otherwise than .clang-format says, or on a clang-tidy warning
# (.clang-tidy) in the project's own files, naming each file and how to fix it.
#   scripts/check-style.sh BUILD_DIR    BUILD_DIR holds compile_commands.json
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: $0 BUILD_DIR}
source scripts/jobs.sh
status=0

mapfile -t sources < <(scripts/project-sources.sh)
unformatted=()
for file in "${sources[@]}"; do
    clang-format-14 --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "FAIL: laid out otherwise than .clang-format says:"
    printf '  %s\n' "${unformatted[@]}"
    echo "Fix: scripts/format.sh ${unformatted[*]}"
    status=1
fi

# Every translation unit of the project that the build compiles (not the generated ones).
top=$(pwd)
mapfile -t units < <(python3 - "$build/compile_commands.json" "$top" <<'PY'
import json, sys
top = sys.argv[2] + "/"
seen = set()
for entry in json.load(open(sys.argv[1])):
    path = entry["file"]
    if path.startswith(top) and "_autogen" not in path and path not in seen:
        seen.add(path)
        print(path)
PY
)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
printf '%s\n' "${units[@]}" | xargs -P"$build_jobs" -n4 clang-tidy-14 -p "$build" --quiet \
    --header-filter="^$top/(src|tests|bench|fuzz)/" >"$log" 2>/dev/null || true
warnings=$(grep -E '^/.*: (warning|error): ' "$log" | sed "s#^$top/##" | sort -u || true)
if [ -n "$warnings" ]; then
    echo "FAIL: clang-tidy warns (.clang-tidy) in the project's own files:"
    printf '%s\n' "$warnings" | sed 's/^/  /'
    echo "Fix: change the code as each warning says, then run"
    echo "  clang-tidy-14 -p $build FILE"
    echo "on the file; where a check is wrong for a line, say why in a NOLINT comment on it."
    status=1
fi
[ $status -eq 0 ] && echo "style: ${#sources[@]} files laid out as .clang-format says; clang-tidy finds nothing in ${#units[@]} translation units"
exit $status
