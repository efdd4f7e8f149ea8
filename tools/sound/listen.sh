#!/usr/bin/env bash
# The listening check for the game's sounds.
#
#   tools/sound/listen.sh ASSETDIR [RECIPES.json]
#
# Renders the sounds into ASSETDIR first if any is missing, then prints each
# sound's length, peak and RMS level, and exits 1 if any is silent, clipped or
# missing. Where sox is installed it also prints sox's own measurements and
# draws a spectrogram of every sound (into $ZARVELLA_SPECTROGRAMS, by default a
# folder under the temporary directory, never into the assets folder).
#
# zarvella-sound is taken from $ZARVELLA_SOUND, else the PATH, else the build tree.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"

if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: $0 ASSETDIR [RECIPES.json]" >&2
  exit 2
fi
assets="$1"
recipes="${2:-$repo/content/sound/sounds.json}"

find_tool() {
  if [[ -n "${ZARVELLA_SOUND:-}" ]]; then
    echo "$ZARVELLA_SOUND"
  elif command -v zarvella-sound >/dev/null 2>&1; then
    command -v zarvella-sound
  else
    local candidate
    for candidate in "$repo/build/bin/zarvella-sound" "$repo/build/tools/sound/zarvella-sound"; do
      if [[ -x "$candidate" ]]; then
        echo "$candidate"
        return
      fi
    done
  fi
}

tool="$(find_tool)"
if [[ -z "$tool" || ! -x "$tool" ]]; then
  echo "listen.sh: zarvella-sound not found; build it, or set ZARVELLA_SOUND to its path" >&2
  exit 2
fi

status=0
if ! "$tool" lengths "$assets" >/dev/null 2>&1; then
  echo "Rendering the sounds from $recipes into $assets"
  "$tool" render "$recipes" "$assets" || status=1
fi

"$tool" stats "$assets" || status=1

if command -v sox >/dev/null 2>&1; then
  pictures="${ZARVELLA_SPECTROGRAMS:-${TMPDIR:-/tmp}/zarvella-sound-spectrograms}"
  mkdir -p "$pictures"
  echo
  echo "sox's view (spectrograms in $pictures):"
  for file in "$assets"/*.wav "$assets"/*.ogg; do
    [[ -f "$file" ]] || continue
    name="$(basename "${file%.*}")"
    measured="$(sox "$file" -n stats 2>&1 | awk '/^Pk lev dB/ {peak=$4} /^RMS lev dB/ {rms=$4} /^Length s/ {len=$3} END {printf "%8.0f ms  peak %6s dB  rms %6s dB", len*1000, peak, rms}')"
    printf '%-16s%s\n' "$name" "$measured"
    sox "$file" -n spectrogram -x 800 -y 257 -z 90 -t "$name" -o "$pictures/$name.png" 2>/dev/null || true
  done
fi

exit "$status"
