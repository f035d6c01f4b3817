#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test, package
# and run. Idempotent: packages already present are not touched, and apt-get
# is not called at all when nothing is missing.
#   scripts/setup.sh            the everyday set
#   scripts/setup.sh windows    the cross-compiler and Wine (scripts/ci-windows.sh)
#   scripts/setup.sh fleet      Ansible (scripts/ci-fleet.sh)
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev qt6-translations-l10n
    qt6-tools-dev qt6-l10n-tools
    libvterm-dev libudev-dev
    xvfb xauth xdotool imagemagick fontconfig fonts-dejavu-core fonts-liberation2
    clang-14 libclang-rt-14-dev libbenchmark-dev
    dpkg-dev file lintian appstream desktop-file-utils
)
# Qt's headers and pkg-config: vireo-cli's sources are compiled for Windows
# against them (syntax only).
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64 wine64 qt6-base-dev qt6-serialport-dev pkg-config)
FLEET_PACKAGES=(ansible-core)

case "${1:-}" in
    "") ;;
    windows) PACKAGES=("${WINDOWS_PACKAGES[@]}") ;;
    fleet) PACKAGES=("${FLEET_PACKAGES[@]}") ;;
    *) echo "usage: $0 [windows|fleet]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
else
    SUDO=(sudo)
fi
echo "Installing: ${missing[*]}"
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
