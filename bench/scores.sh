#!/usr/bin/env bash
# The score service under load, on 127.0.0.1 only, every phase bounded in requests and time:
# both boards filled with PLAYERS players, then submissions a second and read latency through
# HTTP with CONNECTIONS clients, on SQLite (synchronous FULL, then NORMAL) and on Redis (one
# script, then split by slot as on a Cluster; appendfsync always, then everysec), each Redis
# setting between two runs of raw redis-benchmark ZADD with 50 clients on a copy of the same
# board, with raw ZREVRANK beside: one run, side by side.
#   bash bench/scores.sh [PLAYERS] [SECONDS] [CONNECTIONS]
set -euo pipefail
players=${1:-1000000}
seconds=${2:-8}
connections=${3:-50}
max_requests=2000000
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
[ -f build/CMakeCache.txt ] || cmake --preset default >/dev/null
cmake --build build --target zarvella-scores zarvella_scores_load -j8 >/dev/null
bin=$PWD/build/bin
work=$(mktemp -d)
service_pid=
redis_pid=
cleanup() {
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null
  [ -n "$redis_pid" ] && kill "$redis_pid" 2>/dev/null && wait "$redis_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export ZARVELLA_SCORES_SECRET
ZARVELLA_SCORES_SECRET=$(head -c 48 /dev/urandom | base64 -w0)

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

redis_port=$(free_port)
# No rewrite of the append-only file in the middle of a measure: the fill and the raw runs'
# board copies would start one during the next phase (a fork writing a gigabyte).
redis-server --bind 127.0.0.1 --port "$redis_port" --dir "$work" --appendonly yes \
  --appendfsync always --save "" --auto-aof-rewrite-percentage 0 --logfile "$work/redis.log" &
redis_pid=$!
until redis-cli -p "$redis_port" ping >/dev/null 2>&1; do sleep 0.05; done

"$bin/zarvella_scores_load" fill sqlite "$work/scores.db" "$players"
"$bin/zarvella_scores_load" fill redis "127.0.0.1:$redis_port" "$players"

# One engine under load: the service started on a free port, driven, stopped.
drive() {
  local label=$1; shift
  local port
  port=$(free_port)
  "$bin/zarvella-scores" --port "$port" --threads $((connections + 14)) --address-rate 0 \
    --player-rate 0 "$@" >/dev/null &
  service_pid=$!
  printf '%-32s ' "$label"
  "$bin/zarvella_scores_load" run "$port" "$players" "$connections" "$seconds" "$max_requests"
  kill "$service_pid"; wait "$service_pid" || true
  service_pid=
}

# Raw Redis on a copy of the streak board: its members are the players' ids, which end in the
# 12 digits redis-benchmark puts for __rand_int__, so each ZADD moves one of the million and each
# ZREVRANK finds one.
raw() {
  local what=$1
  redis-cli -p "$redis_port" copy 'zv:{b:zarvella-streak:all}' raw:board replace >/dev/null
  printf '%-32s ' "raw $what, 50 clients"
  if [ "$what" = ZADD ]; then
    redis-benchmark -p "$redis_port" -c 50 -n 150000 -r "$players" -q \
      ZADD raw:board __rand_int__ 00000000000000000000__rand_int__
  else
    redis-benchmark -p "$redis_port" -c 50 -n 150000 -r "$players" -q \
      ZREVRANK raw:board 00000000000000000000__rand_int__
  fi | tr '\r' '\n' | grep 'requests per second' | sed 's/^.*: //'
  redis-cli -p "$redis_port" unlink raw:board >/dev/null
}

echo
echo "$players players on each board, $connections connections, ${seconds} s of submissions, $((seconds / 2)) s of reads"
drive "SQLite, synchronous=FULL" --db "$work/scores.db" --sync full
drive "SQLite, synchronous=NORMAL" --db "$work/scores.db" --sync normal
# Each Redis setting between two runs of raw ZADD, so that the ratio is taken side by side.
for fsync in always everysec; do
  redis-cli -p "$redis_port" config set appendfsync "$fsync" >/dev/null
  echo "appendfsync $fsync:"
  raw ZADD
  raw ZREVRANK
  drive "Redis, split by slot" --engine redis --redis "127.0.0.1:$redis_port" \
    --redis-slots split 2>/dev/null
  drive "Redis, one script" --engine redis --redis "127.0.0.1:$redis_port" \
    --redis-slots one 2>/dev/null
  raw ZADD
done
