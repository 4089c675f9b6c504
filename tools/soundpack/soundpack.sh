#!/usr/bin/env bash
# Usage: soundpack.sh MASTERS_DIR ASSETS_DIR
# Encodes every WAV master (tools/soundgen) as Ogg Vorbis at the same path in the assets; the game
# loads a sound by its path without extension. An Ogg whose master is gone is removed, and so is a
# WAV left in the assets by an older build (it would be found before the Ogg).
set -euo pipefail
masters=${1:?usage: soundpack.sh MASTERS_DIR ASSETS_DIR}
assets=${2:?usage: soundpack.sh MASTERS_DIR ASSETS_DIR}
command -v sox >/dev/null || { echo "soundpack: sox is missing (scripts/setup installs it)" >&2; exit 3; }
jobs=$(nproc); [ "$jobs" -gt 6 ] && jobs=6
# Vorbis quality per folder: the synthesised music and ambiences carry most of the bytes and stay
# clean at 0 (about 40 kbit/s at this rate); the voices and the short effects keep 1, where speech
# and clicks keep their edges. An Ogg newer than its master and than this script is kept.
script="$(readlink -f "$0")"
encode_one() {
  local masters=$1 assets=$2 rel=$3 script=$4 quality=1
  case "$rel" in Muzika/* | Zvuci/Pozadine/*) quality=0 ;; esac
  local out="$assets/${rel%.wav}.ogg"
  [ -f "$out" ] && [ "$out" -nt "$masters/$rel" ] && [ "$out" -nt "$script" ] && return 0
  mkdir -p "$(dirname "$out")"
  sox "$masters/$rel" -C "$quality" "$out.part.ogg" && mv -f "$out.part.ogg" "$out"
}
export -f encode_one
(cd "$masters" && find . -name '*.wav' -printf '%P\0') |
  xargs -0 -r -P "$jobs" -I{} bash -c 'encode_one "$1" "$2" "$3" "$4"' _ "$masters" "$assets" {} "$script"
find "$assets" -name '*.ogg' -print0 | while IFS= read -r -d '' f; do
  rel=${f#"$assets/"}
  [ -f "$masters/${rel%.ogg}.wav" ] || rm -f "$f"
done
find "$assets" -name '*.wav' -delete
before=$(find "$masters" -name '*.wav' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
after=$(find "$assets" -name '*.ogg' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
echo "soundpack: sounds $before -> $after bytes"
