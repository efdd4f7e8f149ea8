#!/usr/bin/env bash
# One game per saved progress, with real windows: a second start on the folder of a running game
# leaves the store alone, says so in one line and in a notice window, and exits with code 3; the
# first plays on and saves. A game killed with SIGKILL leaves its lock file behind, and a new
# start at once still succeeds and finds the saves.
set -u
GAME=$1 SIM=$2 SHOTS=${3:-$(mktemp -d)}
source "$(dirname "$0")/desktop.sh"
mkdir -p "$SHOTS"
data=$(mktemp -d)
scratch=$(mktemp -d)
failures=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi; }
store() { printf 'store\n' | "$SIM" --data "$data" | sed -n 's/.* \(storedLevel=[0-9]* storedREALscore=[0-9]*\).*/\1/p'; }
sums() { (cd "$data" && md5sum zarvella.*); }
notice_window() { timeout 10 xdotool search --sync --onlyvisible --name '^Zarvella is already running$' | head -1; }
# A second game on the data folder, its standard error in $1; its id in SECOND.
second_game() { "$GAME" --data "$data" 2>"$1" & SECOND=$!; }
ends_within() {  # pid, seconds: its exit code in ENDED, or "running"
  ENDED=running
  for _ in $(seq $(($2 * 10))); do
    if ! kill -0 "$1" 2>/dev/null; then
      wait "$1"
      ENDED=$?
      return
    fi
    sleep 0.1
  done
}

start_display
trap 'kill $GAME_PID $SECOND 2>/dev/null; stop_display; rm -rf "$data" "$scratch"' EXIT
SECOND=
start_game "$data" "$scratch/first.log"
# The title screen writes the first save; wait for it, so that nothing changes the folder after.
for _ in $(seq 100); do [ -s "$data/zarvella.slots" ] && break; sleep 0.1; done
sleep 1
before=$(sums)

second_game "$scratch/second.err"
notice=$(notice_window)
check "the second start shows the notice window" "[ -n '$notice' ]"
sleep 0.3
[ -n "$notice" ] && import -window "$notice" "$SHOTS/already-running.png"
xdotool key --window "$notice" space 2>/dev/null
ends_within $SECOND 5
check "a key closes the notice and the second start exits with code 3 (it ended: $ENDED)" "[ '$ENDED' = 3 ]"
check "it says so in one line on standard error" \
  "[ \$(wc -l <'$scratch/second.err') = 1 ] && grep -q 'already running on the saved progress in $data (process $GAME_PID)' '$scratch/second.err'"
cat "$scratch/second.err"
check "it left the store and every file of the folder as they were" "[ \"\$(sums)\" = '$before' ]"

# On a loaded machine the window may be missed while it shows: a second try, with what the first
# one saw.
for try in 1 2; do
  second_game "$scratch/untouched.err"
  notice=$(notice_window)
  ends_within $SECOND 12
  [ -n "$notice" ] && [ "$ENDED" = 3 ] && break
  echo "try $try: notice window '${notice}', ended: $ENDED; its standard error:"
  cat "$scratch/untouched.err"
  [ "$ENDED" = running ] && kill "$SECOND" 2>/dev/null
done
check "left alone, the notice closes by itself and the start exits with code 3 (it ended: $ENDED)" \
  "[ -n '$notice' ] && [ '$ENDED' = 3 ]"
DISPLAY= "$GAME" --data "$data" 2>"$scratch/nodisplay.err" &
SECOND=$!
ends_within $SECOND 5
check "with no display it says its line and exits with code 3 at once (it ended: $ENDED)" \
  "[ '$ENDED' = 3 ] && [ \$(wc -l <'$scratch/nodisplay.err') = 1 ]"
check "the first game is still running" "kill -0 $GAME_PID"

# The first plays on: the intro answered rightly, and its saves reach the store.
stage_click 300 755                    # play
sleep 7.5
stage_click 300 720                    # continue
sleep 1
stage_click 300 511                    # close the tutorial
sleep 0.5
stage_click 454 810                    # the intro's right answer
sleep 1.5
shot "$SHOTS/first-plays-on.png"
check "the first game saved its level and score: $(store)" "[ '$(store)' = 'storedLevel=1 storedREALscore=400' ]"

# Killed at once, it leaves its lock file; a new start must not be stopped by it.
kill -KILL $GAME_PID
wait $GAME_PID 2>/dev/null
check "the killed game left its lock file behind" "[ -e '$data/zarvella.lock' ]"
start_game "$data" "$scratch/again.log"
sleep 1
check "a new start right after the kill opens the game, not the notice" \
  "kill -0 $GAME_PID && [ -n '$WINDOW' ] && ! xdotool search --onlyvisible --name '^Zarvella is already running$' >/dev/null"
shot "$SHOTS/after-kill.png"
kill -TERM $GAME_PID
ends_within $GAME_PID 5
check "it ends cleanly (it ended: $ENDED)" "[ '$ENDED' = 0 ]"
check "the saves of the killed game are intact: $(store)" "[ '$(store)' = 'storedLevel=1 storedREALscore=400' ]"
echo "$failures failed"
exit $((failures > 0))
