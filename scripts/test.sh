#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages), builds everything and runs every
# test. Run it from anywhere; it works on the checkout it belongs to.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake --preset default
cmake --build --preset default
ctest --preset default
# The browser build, played as a phone in Chromium, and its kill trial.
bash tests/web/run.sh
# The whole suite once more under AddressSanitizer (leak checking on) and UndefinedBehaviorSanitizer;
# the real window's end-to-end test runs in the plain build only.
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
