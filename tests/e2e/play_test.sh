#!/usr/bin/env bash
# Plays the real game in a real window: title, preloader, the intro answered wrongly and then
# rightly, the result panel; then a second start resumes level 1 with the saved question, and
# that level is played with the keys alone (H, 1 to 4, Enter), the focus ring moved with Tab.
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
stage_click 300 755                    # play
sleep 1
shot "$SHOTS/2-preloader.png"
stage_click 300 720                    # the continue button is not there yet
sleep 7
stage_click 300 720                    # continue
sleep 1
shot "$SHOTS/3-game-tutorial.png"
stage_click 300 511                    # close the tutorial
sleep 0.5
shot "$SHOTS/4-intro.png"
stage_click 155 756                    # a wrong answer: its laid-out upper-left place
sleep 0.05
shot "$SHOTS/5-wrong.png"
sleep 1
shot "$SHOTS/5-wrong-gone.png"
stage_click 454 810                    # the right answer: its laid-out lower-right place
sleep 1.5
shot "$SHOTS/6-result.png"

picture_box=420x220+15+172             # the car picture's area in the window
check "the tutorial closed over the picture" "more $(changed "$SHOTS/3-game-tutorial.png" "$SHOTS/4-intro.png" $picture_box) 0.2"
check "the wrong mark showed over the picture" "more $(changed "$SHOTS/4-intro.png" "$SHOTS/5-wrong.png" $picture_box) 0.01"
check "the wrong mark is gone from the picture a second later" "! more $(changed "$SHOTS/4-intro.png" "$SHOTS/5-wrong-gone.png" $picture_box) 0.002"
check "the result panel stands over the picture" "more $(changed "$SHOTS/5-wrong.png" "$SHOTS/6-result.png" $picture_box) 0.3"

# Leave through the quit dialog: the back key, then its yes button.
xdotool key --window "$WINDOW" Escape
sleep 0.5
shot "$SHOTS/7-quit-dialog.png"
stage_click 172 530
for _ in $(seq 50); do kill -0 $GAME_PID 2>/dev/null || break; sleep 0.1; done
check "the quit dialog's yes ended the game" "! kill -0 $GAME_PID 2>/dev/null"
check "the window took the game's icon" "! grep -q 'no window icon' '$log'"

# Without --debug the game writes nothing to standard error, with a sound device or without.
quiet=$(mktemp -d)
env -u SDL_AUDIODRIVER "$GAME" --data "$quiet" 2>"$quiet/stderr" &
GAME_PID=$!
sleep 2
kill $GAME_PID; wait $GAME_PID 2>/dev/null
check "nothing reached standard error: $(head -c 200 "$quiet/stderr")" "[ ! -s '$quiet/stderr' ]"
rm -rf "$quiet"

store=$(printf 'store\n' | "$SIM" --data "$data")
check "the store counted the level: level 1, the intro's 300 points (400 less a wrong answer)" "grep -q 'storedLevel=1 storedREALscore=300' <<<\"\$store\""
pending=$(sed -n 's/.*storedrandomGen=\([0-9]*\).*/\1/p' <<<"$store")
check "a question is pending" "[ -n '$pending' ] && [ '$pending' -ge 1 ]"

# The second start resumes at level 1 with the pending question under the stickers.
start_game "$data" "$log"
sleep 1.5
stage_click 300 755
sleep 7.5
stage_click 300 720
sleep 1
shot "$SHOTS/8-resumed.png"
stage_click 264 442                    # peel sticker 20 off the middle of the picture
sleep 0.5
shot "$SHOTS/9-peeled.png"
check "no tutorial at level 1" "! more $(changed "$SHOTS/4-intro.png" "$SHOTS/8-resumed.png" 150x60+150+250) 0.9"
peek=$(mktemp --suffix=.png)
convert "$SHOTS/9-peeled.png" -crop 36x30+180+269 +repage "$peek"
distance() {  # the RMSE between the peeled spot and the same spot of car picture $1
  local car
  car=$(mktemp --suffix=.png)
  convert "$ASSETS/car-$(printf %03d "$1").png" -crop 60x58+285+196 +repage -resize 36x30! "$car"
  compare -metric RMSE "$peek" "$car" null: 2>&1 | sed 's/.*(\(.*\))/\1/'
  rm -f "$car"
}
expected=$(distance $((pending + 1)))
intro=$(distance 1)
check "the peeled spot shows question $pending's picture, not the intro's" "more $intro $expected"

# The rest of level 1 with the keys alone: the hint, the four answers in reading order (one of
# them is right), Enter for the next level once its button shows.
key Tab
sleep 0.3
shot "$SHOTS/10-focus.png"
check "Tab shows the focus ring on the first answer" "more $(changed "$SHOTS/9-peeled.png" "$SHOTS/10-focus.png" 260x80+0+445) 0.02"
key h
sleep 3.3
shot "$SHOTS/11-hint-by-key.png"
check "H slid the hint board out" "more $(changed "$SHOTS/10-focus.png" "$SHOTS/11-hint-by-key.png" 300x90+120+550) 0.2"
for answer in 1 2 3 4; do key "$answer"; sleep 0.2; done
sleep 4.5
shot "$SHOTS/12-result-by-key.png"
check "the answer keys closed the level" "more $(changed "$SHOTS/11-hint-by-key.png" "$SHOTS/12-result-by-key.png" $picture_box) 0.3"
key Return
sleep 1
shot "$SHOTS/13-next-by-key.png"
check "Enter pressed the next button" "more $(changed "$SHOTS/12-result-by-key.png" "$SHOTS/13-next-by-key.png" $picture_box) 0.3"
kill $GAME_PID 2>/dev/null
wait $GAME_PID 2>/dev/null
store=$(printf 'store\n' | "$SIM" --data "$data")
check "the level played by keys is saved: level 2" "grep -q 'storedLevel=2 ' <<<\"\$store\""
echo "$failures failed"
exit $((failures > 0))
