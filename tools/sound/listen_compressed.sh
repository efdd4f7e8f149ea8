#!/usr/bin/env bash
# The listening check on the sounds as the browser site serves them: each compressed format
# decoded back to WAV (Opus with opusdec, MP3 with lame), then the same check as the rendered
# sounds get (listen.sh: none silent, clipped or missing), and each decoded sound within 30 ms of
# the rendered one's length.
#
#   tools/sound/listen_compressed.sh SITE_ASSETS RENDERED_ASSETS
#
# zarvella-sound is found as listen.sh finds it.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [[ $# -ne 2 ]]; then
  echo "usage: $0 SITE_ASSETS RENDERED_ASSETS" >&2
  exit 2
fi
site="$1"
rendered="$2"
tool="${ZARVELLA_SOUND:-$here/../../build/bin/zarvella-sound}"
command -v "$tool" >/dev/null 2>&1 || tool="$(command -v zarvella-sound || true)"
if [[ -z "$tool" || ! -x "$tool" ]]; then
  echo "listen_compressed.sh: zarvella-sound not found; build it, or set ZARVELLA_SOUND to its path" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
for format in opus mp3; do
  mkdir -p "$work/$format"
  broken=0
  for wav in "$rendered"/*.wav; do
    name="$(basename "$wav" .wav)"
    encoded="$site/$name.$format"
    if [[ ! -f "$encoded" ]]; then
      echo "$name.$format: missing from $site"
      broken=1
      continue
    fi
    case "$format" in
      opus) opusdec --quiet --rate 44100 "$encoded" "$work/$format/$name.wav" 2>"$work/errors" ;;
      mp3) lame --quiet --decode "$encoded" "$work/$format/$name.wav" 2>"$work/errors" ;;
    esac || { echo "$encoded: cannot be decoded: $(cat "$work/errors")"; broken=1; }
  done
  if [[ "$broken" -ne 0 ]]; then
    # listen.sh would render the missing ones afresh.
    echo "$format: not checked further"
    status=1
    continue
  fi
  echo "Decoded from $format ($(du -cb "$site"/*."$format" | tail -1 | cut -f1) bytes in all):"
  ZARVELLA_SOUND="$tool" bash "$here/listen.sh" "$work/$format" || status=1
  # Each as long as it was rendered: the encoder neither cut nor padded it.
  if ! join <("$tool" lengths "$rendered" | sort) <("$tool" lengths "$work/$format" | sort) |
      awk -v format="$format" '{ d = $2 - $3; if (d < 0) d = -d; if (d > 30) { print $1 "." format ": " $3 " ms, rendered " $2 " ms"; bad = 1 } } END { exit bad }'; then
    status=1
  fi
  echo
done
exit "$status"
