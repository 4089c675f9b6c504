#!/usr/bin/env bash
# Makes the Debian package from a finished build, checks it (lintian, the menu entry, the metadata,
# what it holds), unpacks it and plays the guided tour with the unpacked game. That game must find
# everything in the unpacked share/, read nothing of the build or source tree but the tour script,
# and write only into its data, screenshot and log folders.
# usage: packaging/check_package.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/dressup-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check_package: $*" >&2
  exit 1
}

# ---- the package ---------------------------------------------------------------------------------
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack failed"
fi
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb="${debs[0]}"
echo "package: $(basename "$deb")"
status=0
lintian --fail-on error "$deb" > "$work/lintian.log" 2>&1 || status=$?
grep -v "running with root privileges" "$work/lintian.log" || true
[ $status -eq 0 ] || fail "lintian reports errors"

version="$(dpkg-deb -f "$deb" Version)"
depends="$(dpkg-deb -f "$deb" Depends)"
# The libraries come from the binary itself, the font from the package it links to; the mixer
# and the transfer library, which the game opens while it runs, are named by the build.
names="$(echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//')"
for dep in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libpugixml1v5 'libcurl4(t64)?' fonts-dejavu-core; do
  echo "$names" | grep -qxE "$dep" || fail "Depends lacks $dep: $depends"
done

# ---- what it holds --------------------------------------------------------------------------------
dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
game="$usr/games/dressup"
[ -x "$game" ] || fail "no usr/games/dressup"
desktop=("$usr"/share/applications/*.desktop)
[ ${#desktop[@]} -eq 1 ] && [ -f "${desktop[0]}" ] || fail "expected one desktop entry"
id="$(basename "${desktop[0]}" .desktop)"
for f in share/metainfo/"$id".metainfo.xml share/man/man6/dressup.6.gz share/doc/dressup/copyright \
         share/doc/dressup/changelog.gz share/dressup/content/scenes/Splash.xml \
         share/dressup/assets/fonts/DejaVuSans.ttf share/dressup/assets/fonts/DejaVuSans-Bold.ttf; do
  [ -e "$usr/$f" ] || fail "missing or dangling: usr/$f"
done
for s in 16 22 24 32 48 64 128 256 512; do
  icon="$usr/share/icons/hicolor/${s}x${s}/apps/$id.png"
  [ -f "$icon" ] || fail "missing icon ${s}x${s}"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  [ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" = "$(printf '%08x%08x' "$s" "$s")" ] ||
    fail "icon ${s}x${s} has another size"
done
grep -qx "Icon=$id" "${desktop[0]}" || fail "the desktop entry does not name the icon $id"
desktop-file-validate "${desktop[0]}" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
[ "$("$game" --version)" = "dressup $version" ] || fail "--version says \"$("$game" --version)\", the package is $version"

# ---- the unpacked game plays the tour ------------------------------------------------------------
mkdir -p "$work/tmp"
cat > "$work/traced-game" <<EOF
#!/bin/sh
exec strace -f -qq -s 4096 --seccomp-bpf -e trace=%file -o "$work/trace" "$game" "\$@"
EOF
chmod +x "$work/traced-game"
TMPDIR="$work/tmp" TOUR_ASSETS="$usr/share/dressup/assets" "$root/scripts/run_tour" "$work/traced-game" "$work/shots" --log "$work/game.log" \
  > "$work/tour.log" 2>&1 || { tail -40 "$work/tour.log" >&2; fail "the tour failed with the unpacked game"; }
tail -1 "$work/tour.log"

grep -qF "Assets from $usr/share/dressup/assets, content from $usr/share/dressup/content" "$work/game.log" ||
  fail "the game did not say it uses the unpacked folders: $(grep -m1 'Assets from' "$work/game.log")"
grep -qF "\"$usr/share/dressup/assets/" "$work/trace" || fail "nothing was read from the unpacked assets"
grep -qF "\"$usr/share/dressup/content/scenes/" "$work/trace" || fail "nothing was read from the unpacked scenes"
# Every path the game named (its start and asking for the folder it runs in aside), less the tour
# and its files that run_tour hands it (content/demo: the script and the gallery's pictures).
touched="$(grep -vE '^[0-9]+ +(execve|getcwd)\(' "$work/trace" | grep -F -e "\"$build/" -e "\"$root/" |
  grep -vF "\"$root/content/demo/" || true)"
[ -z "$touched" ] || fail "the unpacked game used the build or source tree: $(echo "$touched" | head -5)"
# Writes: opens for writing or creating, and every call that makes, moves or removes a file.
writes="$(grep -E '^[0-9]+ (open|openat|creat)\(.*(O_WRONLY|O_RDWR|O_CREAT)|^[0-9]+ (creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|rmdir|symlink|symlinkat|link|linkat|truncate|chmod|fchmodat|utimensat)\(' "$work/trace" |
  grep -v '= -1 EEXIST' || true)"
outside="$(echo "$writes" | grep -v '^$' | grep -vF "\"$work/" || true)"
[ -z "$outside" ] || fail "the unpacked game wrote outside its data, screenshot and log folders: $(echo "$outside" | head -5)"
echo "package checked: $deb"
