#!/usr/bin/env bash
# Installs the Debian packages Rocket Altitude needs, only those that are missing: as root
# directly, otherwise through sudo. Without either, prints the line to run as root and
# stops with status 1.
#   scripts/install-deps.sh build   what building and running the program needs
#   scripts/install-deps.sh test    the above, plus what the test suite needs
set -euo pipefail

build_packages=(cmake g++ make qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
                qt6-qpa-plugins libqt6svg6 fonts-dejavu-core fonts-liberation2 libcups2-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth openbox xdotool imagemagick
               cups cups-client cups-bsd printer-driver-cups-pdf ghostscript poppler-utils
               locales clang libclang-rt-14-dev valgrind dpkg-dev file desktop-file-utils
               lintian appstream debootstrap qt6-wayland weston strace devscripts)

wanted=("${build_packages[@]}")
if [ "${1:-build}" = test ]; then wanted+=("${test_packages[@]}"); fi

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
        || missing+=("$package")
done
# The number-reading tests also run under a locale that writes a decimal comma.
need_locale=false
if [ "${1:-build}" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    need_locale=true
fi
[ ${#missing[@]} -eq 0 ] && ! $need_locale && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Rocket Altitude needs Debian packages that are not installed, and this account can" >&2
        echo "install nothing (not root, no sudo). Run as root:" >&2
        [ ${#missing[@]} -gt 0 ] && echo "    apt-get install --no-install-recommends ${missing[*]}" >&2
        $need_locale && echo "    localedef -i de_DE -f UTF-8 de_DE.UTF-8" >&2
        echo "then run this command again." >&2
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
