#!/usr/bin/env bash
# Takes the screenshots under docs/screenshots from the real game window under Xvfb: every
# screen in the 450x720 window, the game screen in phone-sized windows (390x844, 360x800,
# 412x915) and in a 1280x720 one: one factor for the stage in each, its backdrop in the bands. Saves that reach later levels are made with
# the scenario runner first. Run after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
GAME=build/bin/zarvella SIM=build/bin/zarvella-sim OUT=docs/screenshots
source tests/e2e/desktop.sh
mkdir -p "$OUT"
work=$(mktemp -d)
start_display
trap 'kill ${GAME_PID:-0} 2>/dev/null || true; stop_display; rm -rf "$work"' EXIT

into_game() {  # from the start of the game to its game screen
  sleep 1.5; stage_click 300 755; sleep 7.5; stage_click 300 720; sleep 1
}
play_levels() {  # data folder, levels to play with the scenario runner
  { printf 'wait 600\ntap Titlescreen/play_btn\nwait 7000\ntap PRELOADER/closeAd\n'
    for _ in $(seq "$2"); do
      printf 'tap GAME/variante/varianta_corecta\nwait 4200\ntap GAME/greatJob/next_photo\n'
    done; } | "$SIM" --data "$1" >/dev/null
}
finish() { kill "$GAME_PID" 2>/dev/null; wait "$GAME_PID" 2>/dev/null || true; }
answer_anywhere() {  # a resumed level draws its own layout: 1 to 4 try the four answers
  key 1 2 3 4
}
peel() { for n in "$@"; do stage_click $((12 + 72 * ((n - 1) % 8) + 36)) $((262 + 72 * ((n - 1) / 8) + 36)); done; }

# The window's own icon as the window manager reads it (_NET_WM_ICON), drawn 4 times up beside
# the window.
window_icon() {  # out.png
  local numbers=$work/icon.txt
  xprop -id "$WINDOW" -notype 32c _NET_WM_ICON | tr -c '0-9\n' ' ' >"$numbers"
  python3 - "$numbers" "$work/icon.rgba" <<'PY'
import sys
values = [int(v) for v in open(sys.argv[1]).read().split()]
width, height, argb = values[0], values[1], values[2:2 + values[0] * values[1]]
with open(sys.argv[2], 'wb') as out:
    for v in argb:
        out.write(bytes([(v >> 16) & 255, (v >> 8) & 255, v & 255, (v >> 24) & 255]))
print(f'{width}x{height}', file=open(sys.argv[2] + '.size', 'w'))
PY
  local size
  size=$(cat "$work/icon.rgba.size")
  convert -size "$size" -depth 8 "rgba:$work/icon.rgba" -filter point -resize 400% \
    -background '#20242c' -gravity center -extent 300x300 "$work/icon.png"
  convert "$work/window.png" \( "$work/icon.png" -gravity north -background '#20242c' \
    -splice 0x40 -fill white -font DejaVu-Sans -pointsize 16 -annotate +0+10 "_NET_WM_ICON ($size), x4" \) \
    -background '#20242c' -gravity center +append "$1"
}

# A first start: the title, the preloader with its advert, the tutorial, a level in play.
start_game "$work/first" /dev/null
sleep 1.5
shot "$OUT/title.png"
shot "$work/window.png"
window_icon "$OUT/window-icon.png"
stage_click 300 755
sleep 1
shot "$OUT/preloader.png"
sleep 6.5
stage_click 300 720
sleep 1
shot "$OUT/game-tutorial.png"
stage_click 300 511
peel 4 12 13 20 21 27 28
stage_click 54 681                     # the hint
sleep 3.3
shot "$OUT/level-stickers-and-hint.png"
stage_click 155 756                    # a wrong answer
sleep 0.15
shot "$OUT/wrong-mark.png"
sleep 1
shot "$OUT/wrong-mark-gone.png"
key Tab Down Right                     # the first answer, then down and right: the lower right
sleep 0.3
shot "$OUT/focus-ring.png"
stage_click 454 810                    # the intro's right answer, at its laid-out place
sleep 1.6
shot "$OUT/result-panel.png"
key Escape
sleep 0.5
shot "$OUT/quit-dialog.png"
stage_click 427 530                    # play on
sleep 3
stage_click 446 681                    # the leaderboards
sleep 1.8
shot "$OUT/leaderboards.png"
finish

# The game screen on a phone-sized portrait window and in a landscape one.
play_levels "$work/shapes" 3
start_game "$work/shapes" /dev/null
into_game
peel 11 19 22 30
for size in 390x844 360x800 412x915 1280x720; do
  set_window "${size%x*}" "${size#*x}"
  sleep 1
  shot "$OUT/game-$size.png"
done
set_window 450 720
finish

# An interstitial comes with level 8; its close button lets the game go on.
play_levels "$work/advert" 7
start_game "$work/advert" /dev/null
into_game
answer_anywhere
sleep 4.5
key Return                             # next
sleep 1
shot "$OUT/interstitial.png"
finish

# The rating prompt comes with level 14.
play_levels "$work/rating" 13
start_game "$work/rating" /dev/null
into_game
answer_anywhere
sleep 4.5
key Return
sleep 1
shot "$OUT/rating-prompt.png"
finish

# The end of the game after level 200, with the rating prompt still open from level 196, then
# the start-over confirmation over both; the last six levels played with the keys.
play_levels "$work/end" 195
start_game "$work/end" /dev/null
into_game
close_advert() { sleep 0.8; xdotool mousemove --window "$WINDOW" 367 42 click 1; }  # if one shows
for _ in $(seq 6); do answer_anywhere; sleep 4.4; key Return; close_advert; done
sleep 1
shot "$OUT/end-panel.png"
stage_click 153 198                    # start over
sleep 0.5
shot "$OUT/start-over-over-the-end.png"
finish

# A damaged save file and damaged leaderboards: the notice below the play button names each file
# kept aside.
mkdir -p "$work/damaged"
head -c 5000 /dev/urandom >"$work/damaged/zarvella.slots"
head -c 8192 /dev/urandom >"$work/damaged/leaderboards.slots"
start_game "$work/damaged" /dev/null
sleep 1.5
shot "$OUT/damaged-save-notice.png"
finish
echo "screenshots in $OUT"
