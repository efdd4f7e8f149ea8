#!/usr/bin/env bash
# The browser build's whole-page figures: headless Chromium as a phone, the site served by its own
# server. Builds the site first.   bash bench/web.sh [TAPS]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}"
install_web_tools
install_web_test_modules
cmake --preset default >/dev/null && cmake --build --preset default >/dev/null
cmake --preset web >/dev/null && cmake --build --preset web >/dev/null
node bench/web_bench.js build-web/site build-web/bare "${1:-200}"
