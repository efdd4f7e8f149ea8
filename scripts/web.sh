#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/ and serves it on http://127.0.0.1:8080/
# (--port N for another port). The native build's art and sound tools come first, and only they:
# they draw the pictures, icons and sounds that the site carries.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    -h|--help) echo "usage: bash scripts/web.sh [--port N]"; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}"
install_web_tools
cmake --preset default >/dev/null
cmake --build --preset default --target zarvella-art-ui zarvella_ui_art_pictures \
  zarvella_car_pictures zarvella_sounds
cmake --preset web >/dev/null
cmake --build --preset web
exec /usr/bin/python3 platform/web/serve.py build-web/site --port "$port"
