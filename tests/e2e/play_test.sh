#!/usr/bin/env bash
# Plays the real game in a real window: title, preloader, the intro answered wrongly and then
# rightly, the result panel; then a second start resumes level 1 with the saved question.
set -u
GAME=$1 SIM=$2 ASSETS=$3 SHOTS=${4:-$(mktemp -d)}
source "$(dirname "$0")/desktop.sh"
mkdir -p "$SHOTS"
data=$(mktemp -d)
log=$(mktemp)
failures=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi; }
more() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

start_display
trap 'kill $GAME_PID 2>/dev/null; stop_display; rm -rf "$data" "$log"' EXIT
start_game "$data" "$log"
sleep 1.5
shot "$SHOTS/1-title.png"
stage_click 400 880                    # play
sleep 1
shot "$SHOTS/2-preloader.png"
stage_click 400 815                    # the continue button is not there yet
sleep 7
stage_click 400 815                    # continue
sleep 1
shot "$SHOTS/3-game-tutorial.png"
stage_click 400 570                    # close the tutorial
sleep 0.5
shot "$SHOTS/4-intro.png"
stage_click 251 684                    # a wrong answer: its laid-out upper-left place
sleep 0.5
shot "$SHOTS/5-wrong.png"
stage_click 550 738                    # the right answer: its laid-out lower-right place
sleep 1.5
shot "$SHOTS/6-result.png"

picture_box=405x253+22+107             # the car picture's area in the window
check "the tutorial closed over the picture" "more $(changed "$SHOTS/3-game-tutorial.png" "$SHOTS/4-intro.png" $picture_box) 0.2"
check "the wrong mark showed over the picture" "more $(changed "$SHOTS/4-intro.png" "$SHOTS/5-wrong.png" $picture_box) 0.01"
check "the result panel stands over the picture" "more $(changed "$SHOTS/5-wrong.png" "$SHOTS/6-result.png" $picture_box) 0.3"

# Leave through the quit dialog: the back key, then its yes button.
xdotool key --window "$WINDOW" Escape
sleep 0.5
shot "$SHOTS/7-quit-dialog.png"
stage_click 260 650
for _ in $(seq 50); do kill -0 $GAME_PID 2>/dev/null || break; sleep 0.1; done
check "the quit dialog's yes ended the game" "! kill -0 $GAME_PID 2>/dev/null"

store=$(printf 'store\n' | "$SIM" --data "$data")
check "the store counted the level: level 1, the intro's 300 points (400 less a wrong answer)" "grep -q 'storedLevel=1 storedREALscore=300' <<<\"\$store\""
pending=$(sed -n 's/.*storedrandomGen=\([0-9]*\).*/\1/p' <<<"$store")
check "a question is pending" "[ -n '$pending' ] && [ '$pending' -ge 1 ]"

# The second start resumes at level 1 with the pending question under the stickers.
start_game "$data" "$log"
sleep 1.5
stage_click 400 880
sleep 7.5
stage_click 400 815
sleep 1
shot "$SHOTS/8-resumed.png"
stage_click 355 415                    # peel sticker 20 off the middle of the picture
sleep 0.5
shot "$SHOTS/9-peeled.png"
check "no tutorial at level 1" "! more $(changed "$SHOTS/4-intro.png" "$SHOTS/8-resumed.png" 150x60+150+300) 0.9"
peek=$(mktemp --suffix=.png)
convert "$SHOTS/9-peeled.png" -crop 40x40+180+214 +repage "$peek"
distance() {  # the RMSE between the peeled spot and the same spot of car picture $1
  local car
  car=$(mktemp --suffix=.png)
  convert "$ASSETS/car-$(printf %03d "$1").png" -crop 71x71+280+190 +repage -resize 40x40! "$car"
  compare -metric RMSE "$peek" "$car" null: 2>&1 | sed 's/.*(\(.*\))/\1/'
  rm -f "$car"
}
expected=$(distance $((pending + 1)))
intro=$(distance 1)
check "the peeled spot shows question $pending's picture, not the intro's" "more $intro $expected"
kill $GAME_PID 2>/dev/null
wait $GAME_PID 2>/dev/null
echo "$failures failed"
exit $((failures > 0))
