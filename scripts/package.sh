#!/usr/bin/env bash
# Installs what the build needs (Debian packages), builds the game and makes its Debian package,
# build/zarvella_VERSION_ARCH.deb. Install it with apt install ./build/zarvella_*.deb as root, or
# through sudo: sudo apt install ./build/zarvella_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
cmake --preset default
cmake --build --preset default
cpack --config build/CPackConfig.cmake -B build
ls build/zarvella_*.deb
