#!/usr/bin/env bash
# Installs what the game needs (Debian packages), builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}"
cmake --preset default
cmake --build --preset default
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found; run the game under a virtual one: xvfb-run -a bash scripts/play.sh (package xvfb)"
  exit 1
fi
exec build/bin/zarvella "$@"
