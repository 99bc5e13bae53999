#!/bin/sh
# Checks the protections the packaged program is built with, as hardening-check finds them:
# a position-independent executable, the stack protector, fortified C library calls,
# read-only relocations with immediate binding, control-flow protection and stack-clash
# probes. Probes show only in functions whose frame passes a page; where it finds none, the
# options each of the program's C++ compilation units was compiled with, read from the
# build's own unstripped program, must include -fstack-clash-protection.
# Exits 77 (skipped) where hardening-check is not installed.
#   test_hardening.sh BUILD_DIR DEB_FOLDER
set -u
build=$1
deb_folder=$2

skip() {
    echo "SKIPPED: $*"
    # CI is meant to have everything: there a missing prerequisite fails the test.
    [ "${CI:-}" = true ] && { echo "FAIL: under CI=true a missing prerequisite is a failure"; exit 1; }
    exit 77
}
for tool in hardening-check readelf; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (packages devscripts and binutils; scripts/install-deps.sh test installs them)"
done
deb=$(ls "$deb_folder"/rocket-altitude_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no rocket-altitude .deb in $deb_folder"; exit 1; }

mkdir -p "$build/tests/packaging"
scratch=$(mktemp -d "$build/tests/packaging/hardening.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

dpkg-deb -x "$deb" "$scratch/root"
program="$scratch/root/usr/bin/rocket-altitude"
echo "== hardening-check usr/bin/rocket-altitude of $(basename "$deb")"
report=$(hardening-check "$program" 2>&1)
status=$?
printf '%s\n' "$report"
[ "$status" -eq 0 ] || fail "hardening-check reports a protection missing"
for protection in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
    "Read-only relocations" "Immediate binding" "Control flow integrity"; do
    printf '%s\n' "$report" | grep -q "^ $protection: yes" || fail "hardening-check does not find \"$protection\""
done

clash=$(printf '%s\n' "$report" | sed -n 's/^ Stack clash protection: //p')
case "$clash" in
yes) ;;
"unknown, no -fstack-clash-protection instructions found")
    units=$(readelf --debug-dump=info --dwarf-depth=1 "$build/rocket-altitude" 2>/dev/null |
        grep 'DW_AT_producer.*GNU C++')
    if [ -z "$units" ]; then
        fail "no stack-clash probes found, and $build/rocket-altitude has no debug information to show its options"
    else
        without=$(printf '%s\n' "$units" | grep -vc -- '-fstack-clash-protection')
        echo "stack-clash probes: no frame needs them; all $(printf '%s\n' "$units" | wc -l) C++ compilation units of the program compiled with -fstack-clash-protection"
        [ "$without" -eq 0 ] || fail "$without C++ compilation units of the program were compiled without -fstack-clash-protection"
    fi
    ;;
*) fail "stack-clash protection: $clash" ;;
esac

[ "$failures" -eq 0 ] && echo "every protection present"
[ "$failures" -eq 0 ]
