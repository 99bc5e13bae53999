#!/usr/bin/env bash
# The program's own windows look exactly the same under a desktop's platform theme that sets
# fonts of its own (qt6ct set to DejaVu Sans 12 and Fusion, in a settings folder of the
# test's own) as without a platform theme.
#   theme_test.sh GRAB_DRIVER MOTOR_FILE
set -u
driver=$1 motors=$2
if ! ls /usr/lib/*/qt6/plugins/platformthemes/libqt6ct.so >/dev/null 2>&1; then
    echo "SKIPPED: the qt6ct platform theme is not installed"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/plain" "$work/themed" "$work/config/qt6ct"
cat >"$work/config/qt6ct/qt6ct.conf" <<'CONF'
[Appearance]
style=Fusion

[Fonts]
fixed="DejaVu Sans Mono,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
general="DejaVu Sans,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
CONF
export QT_QPA_PLATFORM=offscreen
env -u QT_QPA_PLATFORMTHEME "$driver" "$work/plain" "$motors" || { echo "FAIL: the windows could not be drawn"; exit 1; }
QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$work/config" "$driver" "$work/themed" "$motors" ||
    { echo "FAIL: the windows could not be drawn under qt6ct"; exit 1; }
status=0
for plain in "$work"/plain/*.png; do
    name=$(basename "$plain")
    if cmp -s "$plain" "$work/themed/$name"; then
        echo "same under qt6ct: $name"
    else
        echo "FAIL: $name differs under qt6ct's font"
        status=1
    fi
done
[ "$(ls "$work/plain" | wc -l)" -ge 6 ] || { echo "FAIL: not every window was drawn"; status=1; }
exit $status
