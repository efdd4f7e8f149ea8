#!/usr/bin/env bash
# Builds the CRC-32 check for ARMv8 with its CRC32 instructions (as a phone's build would) and
# runs it under the emulator; then once more without them, for the table-driven form.
#   tests/cross/crc32_arm.sh WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"
for arch in armv8-a+crc armv8-a; do
  aarch64-linux-gnu-g++ -std=c++20 -O2 -Wall -Wextra -march="$arch" -static -I "$root" \
    "$here/crc32_check.cpp" "$root/platform/crc32.cpp" -o "$work/crc32_check_$arch"
  echo "== $arch"
  qemu-aarch64 "$work/crc32_check_$arch"
done
