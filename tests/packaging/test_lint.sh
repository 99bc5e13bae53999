#!/bin/sh
# Runs the checkers that distributions and desktops run on the package: lintian (pedantic:
# no error, no warning and no hardening tag allowed; other information and pedantic notes
# are shown), AppStream's
# validator on the software-centre entry, and desktop-file-validate on the menu entry.
# Exits 77 (skipped) where a checker is not installed.
#   test_lint.sh BUILD_DIR DEB_FOLDER APP_ID
set -u
build=$1
deb_folder=$2
app_id=$3

skip() {
    echo "SKIPPED: $*"
    # CI is meant to have everything: there a missing prerequisite fails the test.
    [ "${CI:-}" = true ] && { echo "FAIL: under CI=true a missing prerequisite is a failure"; exit 1; }
    exit 77
}
for tool in lintian appstreamcli desktop-file-validate; do
    if ! command -v "$tool" >/dev/null; then
        skip "$tool is not installed (scripts/install-deps.sh test installs it)"
    fi
done
deb=$(ls "$deb_folder"/rocket-altitude_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no rocket-altitude .deb in $deb_folder"; exit 1; }

mkdir -p "$build/tests/packaging"
scratch=$(mktemp -d "$build/tests/packaging/lint.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

echo "== lintian --pedantic --display-info $(basename "$deb")"
# Tags at information and pedantic level are shown but pass, except the hardening ones: the
# program is built with every protection Debian builds its packages with.
lintian --pedantic --display-info --fail-on error,warning "$deb" >"$scratch/lintian.out" 2>&1
status=$?
cat "$scratch/lintian.out"
if [ "$status" -ne 0 ]; then
    echo "FAIL: lintian reports errors or warnings, or could not check the package"
    failures=$((failures + 1))
fi
if grep -q ': hardening-' "$scratch/lintian.out"; then
    echo "FAIL: lintian finds a protection missing from the program"
    failures=$((failures + 1))
fi

dpkg-deb -x "$deb" "$scratch/root"
# The screenshots name the repository's pictures at the project's address, which is not
# reachable from a test machine: the validator checks everything else offline.
echo "== appstreamcli validate --pedantic --no-net $app_id.metainfo.xml"
appstreamcli validate --pedantic --no-net "$scratch/root/usr/share/metainfo/$app_id.metainfo.xml" ||
    { echo "FAIL: appstreamcli rejects the software-centre entry"; failures=$((failures + 1)); }

echo "== desktop-file-validate $app_id.desktop"
out=$(desktop-file-validate "$scratch/root/usr/share/applications/$app_id.desktop" 2>&1)
status=$?
[ -n "$out" ] && echo "$out"
# Hints count too: one main category, nothing deprecated.
[ "$status" -eq 0 ] && [ -z "$out" ] ||
    { echo "FAIL: desktop-file-validate has remarks on the menu entry"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "package checkers passed"
[ "$failures" -eq 0 ]
