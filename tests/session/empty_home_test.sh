#!/usr/bin/env bash
# A whole session in an empty home folder, the results file saved there: afterwards the
# folder holds that file and nothing else (no settings, no history, no cache).
set -euo pipefail
session="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    HOME="$home" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$session" "$home"

left="$(cd "$home" && find . -mindepth 1 ! -path ./flight.txt)"
if [ -n "$left" ]; then
    echo "the session left this in the home folder:"
    echo "$left"
    exit 1
fi
if [ ! -s "$home/flight.txt" ]; then
    echo "the results file is not in the home folder"
    exit 1
fi
echo "the home folder holds only flight.txt"
