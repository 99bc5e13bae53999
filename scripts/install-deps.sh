#!/usr/bin/env bash
# Installs the Debian packages Rocket Altitude needs, only those that are missing: as root
# directly, otherwise through sudo. Without either, prints the one line to run as root and
# stops with status 1.
#   scripts/install-deps.sh build     what building, packaging and running the program needs
#   scripts/install-deps.sh test      all of the above, plus what scripts/test.sh needs
#   scripts/install-deps.sh windows   what the Windows cross-build and its run under Wine need
set -euo pipefail

# dpkg-dev and file: the package's dependency list is worked out from the libraries the
# program links (dpkg-shlibdeps, which asks file what each binary is).
build_packages=(cmake g++ make qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev
                qt6-qpa-plugins libqt6svg6 fonts-dejavu-core fonts-liberation2 libcups2-dev
                dpkg-dev file)
# The posix thread model: std::thread, std::mutex and friends exist, as with g++ on Linux;
# GCC 12's win32 model lacks them. GoogleTest is built from its sources for Windows.
windows_packages=(cmake make g++-mingw-w64-x86-64-posix wine wine64 googletest)
# libx11-dev, libxdamage-dev and libxtst-dev: the outside timing tool (bench/outside_timing.c);
# clang-format-14 and clang-tidy-14: the style checks (scripts/check-style.sh).
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-utils openbox xdotool imagemagick
               libx11-dev libxdamage-dev libxtst-dev
               cups cups-client cups-bsd printer-driver-cups-pdf ghostscript poppler-utils
               locales clang libclang-rt-14-dev clang-format-14 clang-tidy-14 valgrind desktop-file-utils
               lintian appstream debootstrap qt6-wayland weston strace devscripts qt6ct
               "${windows_packages[@]}")

case "${1:-build}" in
    build) wanted=("${build_packages[@]}") ;;
    test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
    windows) wanted=("${windows_packages[@]}") ;;
    *) echo "usage: $0 [build|test|windows]" >&2; exit 2 ;;
esac

missing=()
declare -A seen=()
for package in "${wanted[@]}"; do
    [ -n "${seen[$package]:-}" ] && continue
    seen[$package]=1
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
        || missing+=("$package")
done
# The number-reading tests also run under a locale that writes a decimal comma.
need_locale=false
if [ "${1:-build}" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    need_locale=true
fi
[ ${#missing[@]} -eq 0 ] && ! $need_locale && exit 0

# What root has to run, as one line: the package lists first (a fresh system has none).
steps=()
[ ${#missing[@]} -gt 0 ] && steps+=("apt-get update && apt-get install -y --no-install-recommends ${missing[*]}")
$need_locale && steps+=("localedef -i de_DE -f UTF-8 de_DE.UTF-8")
line=$(printf ' && %s' "${steps[@]}"); line=${line:4}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    # sudo where this account may use it (it may ask for the password); an account that may
    # not gets the line to hand to root.
    if ! { command -v sudo >/dev/null && { sudo -n true 2>/dev/null || sudo -v; }; }; then
        echo "Rocket Altitude needs Debian packages that are not installed, and this account can" >&2
        echo "install nothing (not root, no sudo). Run this one line as root, then this command again:" >&2
        echo "    $line" >&2
        exit 1
    fi
    as_root=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing Debian packages: ${missing[*]}"
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if $need_locale; then
    "${as_root[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: could not create the de_DE.UTF-8 locale"
fi
