#!/usr/bin/env bash
# Whole-process figures of the desktop game under Xvfb: the time from start to the first drawn
# frame, the peak memory over a played level, and the CPU time per frame while the game screen
# is idle. Run after a build: bash bench/desktop.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
GAME=build/bin/zarvella
runs=${1:-5}
source tests/e2e/desktop.sh
start_display
work=$(mktemp -d)
trap 'kill ${GAME_PID:-0} 2>/dev/null || true; stop_display; rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

first_frames=()
for run in $(seq "$runs"); do
  log="$work/first-$run.log"
  began=$(date +%s%N)
  "$GAME" --debug --data "$work/data-$run" 2>"$log" &
  GAME_PID=$!
  until grep -q "first frame drawn" "$log" 2>/dev/null; do sleep 0.002; done
  ended=$(date +%s%N)
  first_frames+=($(((ended - began) / 1000000)))
  kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true
done

# One level played: in, the tutorial closed, stickers peeled, the hint, the answer, the result.
log="$work/level.log"
start_game "$work/level" "$log"
sleep 1.5; stage_click 400 880; sleep 7.5; stage_click 400 815; sleep 1; stage_click 400 570
for n in 4 12 13 20; do stage_click $((85 + 90 * ((n - 1) % 8))) $((235 + 90 * ((n - 1) / 8))); done
stage_click 90 1049; sleep 1; stage_click 550 738; sleep 5
peak_kb=$(awk '/VmHWM/ { print $2 }' "/proc/$GAME_PID/status")

# Idle on the game screen: the result panel shown, nothing touched, for ten seconds.
before=$(cpu_ticks "$GAME_PID")
sleep 10
after=$(cpu_ticks "$GAME_PID")
kill -INT "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true
frames=$(sed -n 's/^drawn \([0-9]*\) frames$/\1/p' "$log")
sorted=$(printf '%s\n' "${first_frames[@]}" | sort -n | tr '\n' ' ')
median=$(printf '%s\n' "${first_frames[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
cpu_ms=$(( (after - before) * 1000 / ticks ))
echo "first frame: median ${median} ms over ${runs} starts (${sorted% }) (target 300 ms)"
echo "peak memory over a played level: $((peak_kb / 1024)) MB (target 100 MB)"
echo "idle game screen: ${cpu_ms} ms of CPU in 10 s; ${frames} frames drawn over the whole run"
awk -v cpu="$cpu_ms" 'BEGIN { printf "idle CPU per frame: %.2f ms at 60 frames a second (target a few ms)\n", cpu / 600 }'
