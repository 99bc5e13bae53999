#!/usr/bin/env bash
# The home folder check on made-up folders: a file of the program's own always fails it,
# fontconfig's cache alone never does.
set -uo pipefail
check="$(dirname "$0")/home_folder_check.sh"
scratch=$(mktemp -d); trap 'rm -rf "$scratch"' EXIT
failures=0
# name | files the folder holds (relative paths) | expected status
cases=(
    "the chosen file alone|flight.txt|0"
    "fontconfig's cache beside it|flight.txt .cache/fontconfig/0123-le64.cache-8|0"
    "a settings file of the program's|flight.txt .config/rocket-altitude.conf|1"
    "a cache of the program's beside fontconfig's|flight.txt .cache/fontconfig/a.cache-8 .cache/rocket/x|1"
    "a file beside fontconfig's cache folder|flight.txt .cache/fontconfig-history|1"
    "an empty folder of the program's|flight.txt .local/share/|1"
    "no chosen file|.cache/fontconfig/a.cache-8|1"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name files expected <<<"$entry"
    home="$scratch/$RANDOM$RANDOM"; mkdir "$home"
    for file in $files; do
        mkdir -p "$home/$(dirname "$file")"
        case "$file" in */) mkdir -p "$home/$file" ;; *) echo data >"$home/$file" ;; esac
    done
    output=$("$check" "$home" flight.txt 2>&1); status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "FAIL: $name: status $status, expected $expected:"; printf '%s\n' "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
done
[ "$failures" -eq 0 ]
