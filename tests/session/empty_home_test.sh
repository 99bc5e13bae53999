#!/usr/bin/env bash
# A whole session in an empty home folder, the results file saved there: afterwards the
# folder holds that file and nothing else of the program's (no settings, no history, no
# cache); see home_folder_check.sh for the system library's cache it allows.
set -euo pipefail
session="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    HOME="$home" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$session" "$home"

"$(dirname "$0")/home_folder_check.sh" "$home" flight.txt
