#!/usr/bin/env bash
# System calls and bytes written per correct-answer tap, counted by strace over a game under way:
# LEVELS levels played as in the tap benchmark, each tap between two markers. Counted twice:
# inside the tap's frame (every thread, from its marker to the next), and over each whole level
# (the tap, the result, the next level: what the tap's saves cost in the end, the checkpoint
# writer's thread and the leaderboards' sync included). Run after a build:
#   bash bench/syscalls.sh [LEVELS] [slots|sqlite]
set -euo pipefail
cd "$(dirname "$0")/../build"
levels=${1:-200}
store=${2:-slots}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
disk=$(strace -f -qq -o "$log" ./bin/zarvella_tap_bench --syscalls "$levels" "$store")
awk -v levels="$levels" -v store="$store" -v disk="$disk" '
  # One line a call: "PID name(args) = result". A call cut by another thread is "PID name(args
  # <unfinished ...>", its end later "PID <... name resumed>args) = result".
  function result(line) { n = split(line, parts, " = "); return parts[n] + 0 }
  /zarvella-tap-begins/ { inTap = 1; started = 1; next }
  /zarvella-tap-ends/ { inTap = 0; next }
  /zarvella-levels-end/ { exit }
  !started { next }
  {
    line = $0
    sub(/^[0-9]+ +/, "", line)
    if (line ~ /^(\+\+\+|---)/) next
    resumed = line ~ /^<\.\.\. /
    if (resumed) { name = line; sub(/^<\.\.\. /, "", name); sub(/ resumed>.*/, "", name) }
    else { name = line; sub(/\(.*/, "", name) }
    if (name ~ /^(write|pwrite64|writev|pwritev)$/ && line !~ /<unfinished/) {
      bytes = result(line)
      levelBytes += bytes
      if (inTap) tapBytes += bytes
    }
    if (resumed) next
    level++
    levelNames[name]++
    if (inTap) { tap++; tapNames[name]++ }
  }
  END {
    printf "store %s, %d levels\n", store, levels
    printf "in the tap'"'"'s frame: %.1f system calls, %.0f bytes written per tap (", tap / levels, tapBytes / levels
    sep = ""; for (n in tapNames) { printf "%s%s %.2f", sep, n, tapNames[n] / levels; sep = ", " } print ")"
    printf "over the whole level: %.1f system calls, %.0f bytes written per level (", level / levels, levelBytes / levels
    sep = ""; for (n in levelNames) { printf "%s%s %.2f", sep, n, levelNames[n] / levels; sep = ", " } print ")"
    print disk
  }' "$log"
