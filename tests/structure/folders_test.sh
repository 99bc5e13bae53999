#!/usr/bin/env bash
# The folders of src/ depend one way: no folder includes a folder that includes it back,
# directly or through others, what leaves the program (output/) knows nothing of the windows
# (ui/), and the toolkit-free folders include no Qt header.
set -u
top="$(cd "$(dirname "$0")/../.." && pwd)"
status=0

graph=$("$top/scripts/include-graph.sh")
if ! order=$(printf '%s\n' "$graph" | tsort 2>&1 >/dev/null) || [ -n "$order" ]; then
    echo "FAIL: the folders of src/ include each other in a loop:"
    printf '%s\n' "$order"
    status=1
fi

upward=$(printf '%s\n' "$graph" | grep -E '^output(/[^ ]*)? ui(/|$)')
if [ -n "$upward" ]; then
    echo "FAIL: output/ includes the windows under ui/:"
    printf '  %s\n' "$upward"
    status=1
fi

for folder in core output motor_files ui/layouts ui/charts ui/dialogs ui/main ui/card; do
    hits=$(grep -ln -E '^#include <Q|^#include <Qt' "$top/src/$folder"/*.h "$top/src/$folder"/*.cpp 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "FAIL: src/$folder is toolkit-free, but these files include Qt:"
        printf '  %s\n' $hits
        status=1
    fi
done

[ $status -eq 0 ] && printf 'folders depend one way:\n%s\n' "$graph"
exit $status
