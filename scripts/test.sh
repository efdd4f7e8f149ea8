#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages), builds everything and runs every
# test. Run it from anywhere; it works on the checkout it belongs to.
# Each phase opens with a heading and the time since the start; each step's whole output goes to
# build/logs/STEP.log, a long step prints where it is every 10 seconds, and a failed one shows its
# last lines. The closing line says what passed and how long it all took.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
logs=build/logs
mkdir -p "$logs"
started=$SECONDS
passed=()

clock() {
  local s=$((${1:-$SECONDS - started}))
  printf '%d:%02d' $((s / 60)) $((s % 60))
}

phase() { printf '\n== [%s] %s\n' "$(clock)" "$*"; }

# Copies standard input into the log, printing its newest line every 10 seconds.
follow() {
  local log=$1 name=$2 line="" last="(no output yet)" next=$((SECONDS + 10)) status
  : >"$log"
  while true; do
    status=0
    IFS= read -r -t 1 line || status=$?
    if [ "$status" -eq 0 ] || { [ "$status" -le 128 ] && [ -n "$line" ]; }; then
      printf '%s\n' "$line" >>"$log"
      last=$line
    fi
    [ "$status" -ne 0 ] && [ "$status" -le 128 ] && break # the end of the step's output
    if [ $SECONDS -ge $next ]; then
      printf '   [%s] %s: %.110s\n' "$(clock)" "$name" "$last"
      next=$((SECONDS + 10))
    fi
  done
}

# step NAME COMMAND...: runs the command, its output in build/logs/NAME.log; stops the whole run
# with the command's own exit code when it fails.
step() {
  local name=$1 begun=$SECONDS status=0
  shift
  "$@" 2>&1 | follow "$logs/$name.log" "$name" || status=$?
  if [ "$status" -ne 0 ]; then
    printf '   %s FAILED (exit %d) after %s; its last lines:\n' "$name" "$status" "$(clock $((SECONDS - begun)))"
    tail -n 40 "$logs/$name.log" | sed 's/^/   | /'
    printf '   its whole output: %s/%s.log\n\n' "$logs" "$name"
    printf 'tests: stopped at %s after %s%s\n' "$name" "$(clock)" \
      "${passed[*]:+; passed before it: $(IFS=,; echo "${passed[*]}" | sed 's/,/, /g')}"
    exit "$status"
  fi
  printf '   %s: done in %s\n' "$name" "$(clock $((SECONDS - begun)))"
}

# ctest_step NAME WHAT ARGS...: CTest's closing lines (the count, the time), and the count kept
# for the end as "N WHAT".
ctest_step() {
  local name=$1 what=$2
  shift 2
  step "$name" ctest "$@"
  sed -n '/tests passed, /,$p' "$logs/$name.log" | sed 's/^/   /'
  # CTest counts a skipped test among the passed ones; the closing line does not.
  local count skipped note=""
  count=$(grep -oE '[0-9]+ tests failed out of [0-9]+' "$logs/$name.log" |
    awk '{ print $6 - $1 }' || true)
  skipped=$(grep -cE '^[[:space:]]+[0-9]+ - .*\((Skipped|Disabled|Not Run)\)' "$logs/$name.log" || true)
  [ "${skipped:-0}" -gt 0 ] && note=" ($skipped skipped)"
  passed+=("$((${count:-0} - ${skipped:-0})) $what$note")
}

phase "packages (Debian's, as root or through sudo)"
step packages install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

phase "build"
step configure cmake --preset default
step build cmake --build --preset default

phase "tests (CTest: unit, scenarios, content, sounds, kill and power loss, fuzzers, window, package)"
ctest_step tests "CTest tests" --preset default

phase "browser build"
step browser-build bash tests/web/run.sh build

phase "browser tests (the site played as a phone and in a landscape window, its play surface swept, in Chromium and Firefox)"
step browser-tests bash tests/web/run.sh play
grep -E '^(all checks passed|[0-9]+ check)' "$logs/browser-tests.log" | sed 's/^/   /'
passed+=("the browser tests")

# The sanitizer build compiles at the lowest priority while the kill trial runs: the trial waits
# on browsers restarting far more than it computes, and each alone takes minutes. (Not beside the
# browser tests: some of them read what a frame shows, and a loaded machine delays the pictures.)
asan_build() { cmake --preset asan && cmake --build --preset asan; }
# (a session of its own, so that a run stopped early stops the whole build with it)
setsid nice -n 19 bash -c "$(declare -f asan_build); asan_build" \
  >"$logs/asan-build-background.log" 2>&1 </dev/null &
asan_pid=$!
trap 'kill -- -"$asan_pid" 2>/dev/null || true' EXIT

phase "kill trial (the browser killed at random instants of play; the sanitizer build beside it)"
step kill-trial bash tests/web/run.sh kill
grep -E 'kills in' "$logs/kill-trial.log" | sed 's/^/   /'
passed+=("the kill trial")

# The suite once more under AddressSanitizer (leak checking on) and UndefinedBehaviorSanitizer:
# every test but those of the art tools (not built there), the real window's and the package's.
phase "sanitizer build and tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
asan_status=0
wait "$asan_pid" || asan_status=$?
step asan-build bash -c 'cat "$1"; exit "$2"' asan-build "$logs/asan-build-background.log" "$asan_status"
ctest_step asan-tests "under the sanitizers" --preset asan

printf '\ntests: all passed, 0 failed (%s) in %s\n' "$(IFS=,; echo "${passed[*]}" | sed 's/,/, /g')" "$(clock)"
