#!/usr/bin/env bash
# Installs the Debian packages Rocket Altitude needs, only those that are missing.
#   scripts/install-deps.sh build   what building and running the program needs
#   scripts/install-deps.sh test    the above, plus what the test suite needs
set -euo pipefail

build_packages=(cmake g++ make qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
                qt6-qpa-plugins libqt6svg6 fonts-dejavu-core fonts-liberation2 libcups2-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth openbox xdotool imagemagick
               cups cups-client cups-bsd printer-driver-cups-pdf ghostscript poppler-utils
               locales clang libclang-rt-14-dev valgrind dpkg-dev file desktop-file-utils)

wanted=("${build_packages[@]}")
if [ "${1:-build}" = test ]; then wanted+=("${test_packages[@]}"); fi

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
        || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing Debian packages: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The number-reading tests also run under a locale that writes a decimal comma.
if [ "${1:-build}" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: could not create the de_DE.UTF-8 locale"
fi
