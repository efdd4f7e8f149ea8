#!/usr/bin/env bash
# Builds the fuzzers of the game's readers of outside input with clang's libFuzzer (and address
# and undefined-behaviour checks), then runs each for a bounded time from its seed corpus.
#   tests/fuzz/run.sh SECONDS_EACH [WORK_DIR]
set -euo pipefail
seconds=${1:-20}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=${2:-$(mktemp -d)}
mkdir -p "$work"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I "$root")
core=("$root/seam/number_text.cpp")
declare -A sources=(
  [store]="$root/seam/store_record.cpp $root/platform/record_frame.cpp $root/platform/slot_store.cpp $root/platform/crc32.cpp $root/platform/checkpoint_writer.cpp"
  [bank]="$root/core/bank.cpp"
  [layout]="$root/core/layout.cpp $root/core/screen_builder.cpp $root/core/element.cpp"
  [script]="$root/tools/sim/script.cpp"
  [answers]="$root/platform/json_reader.cpp $root/platform/score_client.cpp"
  [scores]="$root/scores/request.cpp $root/scores/rules.cpp $root/scores/token.cpp $root/scores/api.cpp $root/scores/names.cpp $root/scores/rate_limiter.cpp"
)
# What a fuzzer links besides.
declare -A libraries=([scores]="-lcrypto")
failed=0
names=(${ZARVELLA_FUZZ_ONLY:-store bank layout script scores answers})
for name in "${names[@]}"; do
  # shellcheck disable=SC2086
  clang++-14 "${flags[@]}" "$here/${name}_fuzz.cpp" ${sources[$name]} "${core[@]}" -o "$work/$name" \
    ${libraries[$name]:-}
  corpus="$work/corpus-$name"
  mkdir -p "$corpus"
  cp "$here/corpus/$name/"* "$corpus/"
  log="$work/$name.log"
  if "$work/$name" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=1024 -timeout=5 \
       "$corpus" >"$log" 2>&1; then
    runs=$(grep -o 'Done [0-9]* runs' "$log" | grep -o '[0-9]*' || echo "?")
    echo "$name: $runs executions in ${seconds} s, no failure"
  else
    echo "$name: FAILED"; tail -30 "$log"; failed=$((failed + 1))
  fi
done
echo "$((${#names[@]} - failed)) passed, $failed failed"
exit $((failed > 0))
