#!/usr/bin/env bash
# The service's program as an operator meets it: --help, a refused start named clearly, the
# address printed at start, a clean stop on SIGTERM.
#   stop_test.sh ZARVELLA_SCORES
set -u
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; failed=1; fi; }

"$binary" --help >"$work/help" 2>&1
check "--help prints the options and succeeds" "[ \$? -eq 0 ] && grep -q -- '--port' '$work/help'"
env -u ZARVELLA_SCORES_SECRET "$binary" --db "$work/s.db" >/dev/null 2>"$work/nosecret"
check "no secret: refused, and said" "[ \$? -eq 2 ] && grep -q 'no secret' '$work/nosecret'"
ZARVELLA_SCORES_SECRET=0123456789abcdef0123456789abcdef "$binary" --port x >/dev/null 2>"$work/badport"
check "a wrong option: refused, and named" "[ \$? -eq 2 ] && grep -q -- '--port' '$work/badport'"

ZARVELLA_SCORES_SECRET=0123456789abcdef0123456789abcdef "$binary" --port 0 --db "$work/s.db" \
  >"$work/out" 2>&1 &
pid=$!
for _ in $(seq 100); do grep -q 'listening on http://127.0.0.1:' "$work/out" && break; sleep 0.05; done
check "the address printed at start" "grep -q 'listening on http://127.0.0.1:[0-9]' '$work/out'"
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
wait "$pid"
status=$?
check "SIGTERM stops it cleanly within 5 s" "[ $status -eq 0 ] && grep -q 'stopped' '$work/out'"
exit $failed
