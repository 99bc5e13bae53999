#!/usr/bin/env bash
# What a session left in a home folder that was empty before it, apart from the one file
# the user chose: anything the program wrote fails the check. A cache that a system library
# keeps there by its own rules is named as such and allowed: fontconfig writes
# $XDG_CACHE_HOME/fontconfig (~/.cache/fontconfig) when the system's font cache is older
# than the fonts installed, whichever program asked it for a font.
#   home_folder_check.sh HOME-FOLDER CHOSEN-FILE
set -euo pipefail
home="$1" chosen="$2"
libraries=$(cd "$home" && find . -mindepth 1 \( -path ./.cache/fontconfig -o -path './.cache/fontconfig/*' \) | sort)
own=$(cd "$home" && find . -mindepth 1 ! -path "./$chosen" ! -path ./.cache \
          ! -path ./.cache/fontconfig ! -path './.cache/fontconfig/*' | sort)
if [ -n "$libraries" ]; then
    echo "left by fontconfig, a system library, in its own cache (not the program's):"
    printf '%s\n' "$libraries" | sed 's/^/    /'
fi
if [ -n "$own" ]; then
    echo "the session left this in the home folder:"
    printf '%s\n' "$own" | sed 's/^/    /'
    exit 1
fi
if [ ! -s "$home/$chosen" ]; then
    echo "the chosen file $chosen is not in the home folder"
    exit 1
fi
echo "the home folder holds only $chosen of the program's"
