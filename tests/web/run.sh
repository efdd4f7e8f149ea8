#!/usr/bin/env bash
# The browser build's tests: builds the site (after the native build, whose tools draw its
# pictures), plays it as a phone in Chromium, sweeps its play surface, then runs the kill trial.
#   bash tests/web/run.sh [build|play|kill]   one part alone; all three by default
#   ZARVELLA_KILLS=N sets the kill trial's count (200), ZARVELLA_ANSWER_KILLS=N that of its
#   kills after right taps (80)
set -euo pipefail
cd "$(dirname "$0")/../.."
part=${1:-all}
case "$part" in
  all|build|play|kill) ;;
  *) echo "run.sh: unknown part $part (build, play or kill)" >&2; exit 2 ;;
esac
if [ "$part" = all ] || [ "$part" = build ]; then
  source scripts/packages.sh
  install_web_tools
  install_web_test_modules
  cmake --preset web >/dev/null
  cmake --build --preset web
fi
if [ "$part" = all ] || [ "$part" = play ]; then
  node tests/web/play_test.js build-web/site build-web/shots
  node tests/web/surface_test.js build-web/site build-web/shots
fi
if [ "$part" = all ] || [ "$part" = kill ]; then
  node tests/web/kill_trial.js build-web/site "${ZARVELLA_KILLS:-200}" 4 "${ZARVELLA_ANSWER_KILLS:-80}"
fi
