#!/usr/bin/env bash
# Installs what the score service needs (Debian packages), builds it and starts it on
# 127.0.0.1:8081 with its boards in one SQLite file. Options go to the service (see --help):
#   bash scripts/scores.sh [--port N] [--listen ADDRESS] [--engine redis --redis HOST:PORT] ...
# Its data folder (the boards' file and, when no secret is given, the secret made at the first
# start) is ZARVELLA_SCORES_DATA, else the user's data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}"
[ -f build/CMakeCache.txt ] || cmake --preset default >/dev/null
cmake --build --preset default --target zarvella-scores >/dev/null
binary=build/bin/zarvella-scores
for arg in "$@"; do
  case $arg in --help | -h) exec "$binary" --help ;; esac
done

data=${ZARVELLA_SCORES_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/zarvella-scores}
mkdir -p "$data"
defaults=(--db "$data/scores.db")
if [ -z "${ZARVELLA_SCORES_SECRET:-}" ] && [[ " $* " != *" --secret-file "* ]]; then
  # A secret of this machine's own, made once and readable by its owner alone.
  if [ ! -s "$data/secret" ]; then
    (umask 077 && head -c 48 /dev/urandom | base64 -w0 >"$data/secret")
  fi
  defaults+=(--secret-file "$data/secret")
fi
exec "$binary" "${defaults[@]}" "$@"
