#!/usr/bin/env bash
# Takes the screenshots under docs/screenshots from the real game window under Xvfb. Saves that
# reach later levels are made with the scenario runner first. Run after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
GAME=build/bin/zarvella SIM=build/bin/zarvella-sim OUT=docs/screenshots
source tests/e2e/desktop.sh
mkdir -p "$OUT"
work=$(mktemp -d)
start_display
trap 'kill ${GAME_PID:-0} 2>/dev/null; stop_display; rm -rf "$work"' EXIT

into_game() {  # from the start of the game to its game screen
  sleep 1.5; stage_click 400 880; sleep 7.5; stage_click 400 815; sleep 1
}
play_levels() {  # data folder, levels to play with the scenario runner
  { printf 'wait 600\ntap Titlescreen/play_btn\nwait 7000\ntap PRELOADER/closeAd\n'
    for _ in $(seq "$2"); do
      printf 'tap GAME/variante/varianta_corecta\nwait 4200\ntap GAME/greatJob/next_photo\n'
    done; } | "$SIM" --data "$1" >/dev/null
}
finish() { kill "$GAME_PID" 2>/dev/null; wait "$GAME_PID" 2>/dev/null || true; }
answer_anywhere() {  # a resumed level draws its own layout: try the four answer places
  stage_click 251 684; stage_click 540 684; stage_click 242 738; stage_click 550 738
}

# A first start: the title, the preloader with its advert, the tutorial, a level in play.
start_game "$work/first" /dev/null
sleep 1.5
shot "$OUT/title.png"
stage_click 400 880
sleep 1
shot "$OUT/preloader.png"
sleep 6.5
stage_click 400 815
sleep 1
shot "$OUT/game-tutorial.png"
stage_click 400 570
for n in 4 12 13 20 21 27 28; do
  stage_click $((40 + 90 * ((n - 1) % 8) + 45)) $((190 + 90 * ((n - 1) / 8) + 45))
done
stage_click 90 1049                    # the hint
sleep 3.3
shot "$OUT/level-stickers-and-hint.png"
stage_click 550 738                    # the intro's right answer, at its laid-out place
sleep 1.6
shot "$OUT/result-panel.png"
xdotool key --window "$WINDOW" Escape
sleep 0.5
shot "$OUT/quit-dialog.png"
stage_click 540 650                    # play on
sleep 4
stage_click 610 1049                   # the leaderboards
sleep 1.8
shot "$OUT/leaderboards.png"
finish

# An interstitial comes with level 8; its close button lets the game go on.
play_levels "$work/advert" 7
start_game "$work/advert" /dev/null
into_game
answer_anywhere
sleep 4.5
stage_click 620 606
sleep 1
shot "$OUT/interstitial.png"
finish

# The rating prompt comes with level 14.
play_levels "$work/rating" 13
start_game "$work/rating" /dev/null
into_game
answer_anywhere
sleep 4.5
stage_click 620 606                    # next
sleep 1
shot "$OUT/rating-prompt.png"
finish

# The end of the game after level 200.
play_levels "$work/end" 200
start_game "$work/end" /dev/null
into_game
answer_anywhere
sleep 4.5
stage_click 620 606
sleep 1
shot "$OUT/end-panel.png"
finish
echo "screenshots in $OUT"
