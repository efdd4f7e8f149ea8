#!/usr/bin/env bash
# Runs every benchmark of the game after a build: the saves, the correct-answer tap against the
# SQLite-backed store, a whole game headless, and the desktop game's whole-process figures.
set -euo pipefail
cd "$(dirname "$0")/.."
cd build
./bin/zarvella_store_bench --benchmark_min_time=1
./bin/zarvella_tap_bench
cd ..
bash bench/desktop.sh
