#!/bin/sh
# Unpacks the Debian package into a scratch root and checks what a user gets: the program,
# its menu entry, software-centre entry, icon, manual page, licence and changelog, the
# libraries and font it depends on, and that the unpacked program starts. The scratch
# folder lives in the build folder: a temporary folder may be mounted without the right
# to run programs from it.
#   test_deb.sh BUILD_DIR DEB_FOLDER APP_ID
set -u
build=$1
deb_folder=$2
app_id=$3
mkdir -p "$build/tests/packaging"
scratch=$(mktemp -d "$build/tests/packaging/deb-check.XXXXXX")
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Plain install into a prefix first: the three files land where desktops look for them.
cmake --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "cmake --install failed"; }
for f in bin/rocket-altitude share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
    share/icons/hicolor/scalable/apps/rocket-altitude.svg share/man/man1/rocket-altitude.1.gz \
    share/doc/rocket-altitude/copyright share/doc/rocket-altitude/changelog.gz; do
    [ -f "$scratch/prefix/$f" ] || fail "cmake --install left out $f"
done

deb=$(ls "$deb_folder"/rocket-altitude_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no rocket-altitude .deb in $deb_folder"; exit 1; }
echo "package: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = rocket-altitude ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = science ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
# The windows are laid out in Liberation Sans; any other font cuts captions.
echo "$depends" | grep -Eq "(^|, )fonts-liberation2(,|$)" || fail "Depends does not name fonts-liberation2"
# The print system's library is opened when printing, not linked: only Depends names it.
echo "$depends" | grep -Eq "(^|, )libcups2( |,|$)" || fail "Depends does not name libcups2"
echo "$(field Recommends)" | grep -Eq "(^|, )qt6-wayland(,|$)" || fail "Recommends does not name qt6-wayland"

root="$scratch/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
program="$root/usr/bin/rocket-altitude"
desktop="$root/usr/share/applications/$app_id.desktop"
icon="$root/usr/share/icons/hicolor/scalable/apps/rocket-altitude.svg"
[ -x "$program" ] || fail "no program at /usr/bin/rocket-altitude"
[ -f "$desktop" ] || fail "no menu entry at /usr/share/applications"
[ -f "$icon" ] || fail "no icon at /usr/share/icons/hicolor/scalable/apps"

# Every Qt library the program needs is a declared dependency, Widgets, Gui and Core always.
needed=$(readelf -d "$program" 2>/dev/null | sed -n 's/.*Shared library: \[libQt6\([A-Za-z]*\)\.so\.6\].*/\1/p')
for lib in Widgets Gui Core $needed; do
    pkg="libqt6$(echo "$lib" | tr 'A-Z' 'a-z')6"
    echo "$depends" | grep -Eq "(^|[ ,])$pkg( |,|$)" || fail "Depends does not name $pkg"
done

# Start-up does not load the print system's library.
readelf -d "$program" | grep -q 'Shared library: \[libcups' && fail "the program links libcups, so start-up loads it"

# The menu entry.
for line in "Name=Rocket Altitude" "Exec=rocket-altitude" "Icon=rocket-altitude" "StartupWMClass=Rocket Altitude" \
    "Terminal=false" "Type=Application" "Categories=Science;Physics;"; do
    grep -qxF "$line" "$desktop" || fail "menu entry lacks '$line'"
done
grep -q '^Comment=.' "$desktop" || fail "menu entry has no Comment"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the menu entry"
else
    echo "note: desktop-file-validate not installed; entry checked line by line only"
fi

# The manual page, the changelog and the licence as Debian has them.
doc="$root/usr/share/doc/rocket-altitude"
zcat "$root/usr/share/man/man1/rocket-altitude.1.gz" 2>/dev/null | grep -q '^\.TH ROCKET-ALTITUDE 1' ||
    fail "no manual page rocket-altitude(1)"
zcat "$doc/changelog.gz" 2>/dev/null | head -n 1 | grep -q "^rocket-altitude ($(field Version))" ||
    fail "the changelog does not open with this version"
grep -qx 'License: Expat' "$doc/copyright" 2>/dev/null || fail "the copyright file does not give the MIT (Expat) licence"

# The icon is an SVG drawing.
if command -v xmllint >/dev/null; then
    xmllint --noout "$icon" || fail "the icon is not well-formed XML"
fi
grep -q '<svg' "$icon" || fail "the icon is not an SVG drawing"

# The installed program finds its libraries and keeps running until it is closed.
if ldd "$program" | grep -q 'not found'; then
    ldd "$program"
    fail "the installed program misses libraries"
fi
QT_QPA_PLATFORM=offscreen "$program" >"$scratch/run.log" 2>&1 &
program_pid=$!
sleep 2
if kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null
    program_pid=
else
    wait "$program_pid"
    echo "exit status $?"
    cat "$scratch/run.log"
    program_pid=
    fail "the installed program did not keep running"
fi

[ "$failures" -eq 0 ] && echo "package checks passed"
[ "$failures" -eq 0 ]
