#!/usr/bin/env bash
# Runs every benchmark of the game after a build: the saves, the correct-answer tap in a game
# under way against SQLite-backed stores, a whole game headless, the tap's system calls under
# strace, the desktop game's whole-process figures, and the score service under load.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${BENCH_PACKAGES[@]}"
cd build
./bin/zarvella_store_bench --benchmark_min_time=1
./bin/zarvella_tap_bench
cd ..
bash bench/syscalls.sh 200 slots
bash bench/syscalls.sh 200 sqlite
bash bench/desktop.sh
bash bench/scores.sh
