#!/usr/bin/env bash
# Usage: picpack.sh PNGCOMPARE ASSETS_DIR
# Makes every picture artgen drew smaller, in place: first losslessly (optipng), then, where a
# palette version (pngquant, dithered) shows no visible difference to pngcompare, that instead.
# A picture already holding a palette is left alone: artgen (cairo) never writes one, so it was
# packed before, and quantising it again would compare against a copy instead of the drawing.
set -euo pipefail
compare=${1:?usage: picpack.sh PNGCOMPARE ASSETS_DIR}
root=${2:?usage: picpack.sh PNGCOMPARE ASSETS_DIR}
for tool in optipng pngquant; do
  command -v "$tool" >/dev/null || { echo "picpack: $tool is missing (scripts/setup installs it)" >&2; exit 3; }
done
jobs=$(nproc); [ "$jobs" -gt 6 ] && jobs=6

pack_one() {
  local f=$1 compare=$2 tmp
  # Byte 25 of a PNG is its colour type; 3 is a palette.
  [ "$(od -An -tu1 -j25 -N1 "$f" | tr -d ' ')" = 3 ] && return 0
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' RETURN
  cp "$f" "$tmp/lossless.png"
  optipng -quiet -o2 -strip all "$tmp/lossless.png"
  local best="$tmp/lossless.png"
  if pngquant --force --speed 4 --output "$tmp/palette.png" -- "$f" 2>/dev/null; then
    optipng -quiet -o2 -strip all "$tmp/palette.png"
    if "$compare" "$f" "$tmp/palette.png" >/dev/null &&
       [ "$(stat -c %s "$tmp/palette.png")" -lt "$(stat -c %s "$best")" ]; then
      best="$tmp/palette.png"
    fi
  fi
  if [ "$(stat -c %s "$best")" -lt "$(stat -c %s "$f")" ]; then
    cp "$best" "$f.packing" && mv -f "$f.packing" "$f"
  fi
}
export -f pack_one
before=$(find "$root" -name '*.png' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
find "$root" -name '*.png' -print0 | xargs -0 -r -P "$jobs" -I{} bash -c 'pack_one "$1" "$2"' _ {} "$compare"
after=$(find "$root" -name '*.png' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
echo "picpack: pictures $before -> $after bytes"
