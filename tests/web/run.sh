#!/usr/bin/env bash
# The browser build's tests: builds the site (after the native build, whose tools draw its
# pictures and sounds), listens to its sounds decoded from what it serves, plays it as a phone in
# Chromium, sweeps its play surface, tries the page's life around the game (its clock, the page
# hidden, a new build over an old one), its leaderboards through the score service, the same four
# in Firefox, then runs the kill trial.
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
  bash tools/sound/listen_compressed.sh build-web/site/assets build/assets
  node tests/web/play_test.js build-web/site build-web/shots
  node tests/web/surface_test.js build-web/site build-web/shots
  node tests/web/lifecycle_test.js build-web/site
  node tests/web/scores_test.js build-web/site build-web/shots build/bin/zarvella-scores
  # The same four in Debian's Firefox ESR, a second engine (its shots beside Chromium's).
  for test in play_test surface_test lifecycle_test scores_test; do
    ZARVELLA_BROWSER=firefox node tests/web/$test.js build-web/site build-web/shots-firefox \
      build/bin/zarvella-scores
  done
fi
if [ "$part" = all ] || [ "$part" = kill ]; then
  node tests/web/kill_trial.js build-web/site "${ZARVELLA_KILLS:-200}" 4 "${ZARVELLA_ANSWER_KILLS:-80}"
fi
