#!/usr/bin/env bash
# Runs every scenario through the given runner and keeps each whole trace (with its exit code and
# standard error) in OUTDIR, so that the traces of two commits can be compared with diff -r.
#   tests/scenarios/record.sh build/bin/zarvella-sim /tmp/traces-before
set -u
sim=$(realpath "$1") out=$2
here=$(dirname "$0")
mkdir -p "$out"
export ZARVELLA_TRACE_DIR=$(realpath "$out")
failed=0
for expect in "$here"/*.expect; do
  name=$(basename "$expect" .expect)
  bash "$here/check.sh" "$sim" "$here/$name.sim" "$expect" >/dev/null || { echo "failed: $name"; failed=1; }
done
echo "$(ls "$out" | wc -l) traces in $out"
exit $failed
