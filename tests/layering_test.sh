#!/usr/bin/env bash
# The folders keep to their layers: the seam below everything, the game above the seam alone,
# the platforms above the seam and beside the game, SDL inside platform/sdl/ alone.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0
# forbid FOLDER PATTERN WHY: no source file under FOLDER may include a header matching PATTERN.
forbid() {
  local found
  found=$(grep -rnE --include='*.cpp' --include='*.hpp' "^#include [\"<]($2)" "$1" 2>/dev/null)
  if [ -n "$found" ]; then
    echo "$1 must not include $2 ($3):"; echo "$found"; status=1
  fi
}
forbid seam 'core/|shell/|services/|audio/|platform/|tools/' "the seam stands below both sides"
for folder in core shell services audio; do
  forbid "$folder" 'platform/|tools/|SDL' "the game reaches the outside through the seam alone"
done
forbid platform 'core/|shell/|services/|audio/|tools/' "a platform drives the game through the seam alone"
for folder in app core shell services audio seam tools; do
  forbid "$folder" 'SDL' "only platform/sdl/ speaks to SDL"
done
forbid scores 'core/|shell/|services/|audio/|platform/|seam/|tools/|SDL' "the score service is a program of its own"
for file in $(find platform -name '*.cpp' -o -name '*.hpp' | grep -v '^platform/sdl/'); do
  grep -qE '^#include [<"]SDL' "$file" && { echo "$file includes SDL; only platform/sdl/ may"; status=1; }
done
[ $status -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $status
