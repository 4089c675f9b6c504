#!/usr/bin/env bash
# Makes every sound of the game: effects, music loops, ambiences and the characters' voices.
# Usage: soundgen.sh OUTDIR [CACHEDIR]
# Writes OUTDIR/Zvuci, OUTDIR/Muzika and OUTDIR/Glasovi (mono, 22050 Hz, 16-bit WAV). The spoken
# clips are kept in CACHEDIR (when given) by a hash of what makes them, and taken from there.
# Same script, same tools -> same bytes: sox runs with -R (fixed noise seed) and without dither.
set -euo pipefail

OUT=${1:?usage: soundgen.sh OUTDIR [CACHEDIR]}
CACHE=${2:-}
LINES=$(dirname "$0")/voices.tsv
for tool in sox espeak-ng text2wave festival iconv; do
  command -v $tool >/dev/null || { echo "soundgen: $tool is missing" >&2; exit 1; }
done

# A fixed, space-free scratch place: the paths below are used unquoted.
TMP=$(mktemp -d /tmp/soundgen.XXXXXX)
trap 'rm -rf "$TMP"' EXIT

# Work at 44.1 kHz in float (the plucked-string synth needs it, and float never clips while
# layers are mixed); only the final write goes down to 22.05 kHz 16-bit.
SR=44100
GEN=(-r $SR -c 1 -n)
# chords: one channel per tone, mixed down with remix
GEN2=(-r $SR -c 2 -n)
GEN3=(-r $SR -c 3 -n)
FMT=(-r $SR -c 1 -b 32 -e floating-point)

sx() { sox -R -D -V1 "$@"; }
# sec 0.25 -> samples at the working rate
sec() { awk -v s="$1" -v r="${2:-$SR}" 'BEGIN { printf "%d", s * r + 0.5 }'; }

# final IN PATH PEAK_DB: writes IN as OUT/PATH.wav (PATH without .wav), its peak at PEAK_DB
final() {
  local in=$1 path=$2 peak=$3
  mkdir -p "$(dirname "$OUT/$path")"
  sx "$in" -r 22050 -c 1 -b 16 -e signed-integer "$TMP/final.wav" rate -v 22050 norm "$peak"
  mv -f "$TMP/final.wav" "$OUT/$path.wav"
}

# quiet IN PATH RMS_DB: like final, but sets the average loudness instead of the peak, so that
# loops of different character sit at the same level under the game (the peak stays below -3 dB)
quiet() {
  local in=$1 path=$2 rms=$3 have pk g
  read -r have pk < <(sx "$in" -n stats 2>&1 | awk '/^RMS lev dB/ { r = $4 } /^Pk lev dB/ { p = $4 }
    END { print r, p }')
  g=$(awk -v t="$rms" -v h="$have" -v p="$pk" 'BEGIN { g = t - h; if (p + g > -3) g = -3 - p; printf "%.2f", g }')
  mkdir -p "$(dirname "$OUT/$path")"
  sx "$in" -r 22050 -c 1 -b 16 -e signed-integer "$TMP/final.wav" rate -v 22050 gain "$g"
  mv -f "$TMP/final.wav" "$OUT/$path.wav"
}

# level IN PATH BAND_RMS_DB: like final, but sets the loudness in the band a phone's speaker
# plays (350 Hz to 7 kHz), so music and ambiences sit where they can be heard side by side on a
# phone; the peak stays at or below -1 dB.
MUSIC_BAND_RMS=-22
AMBIENCE_BAND_RMS=-27
# Voices sit 1 dB over the music (their pauses count too), and the tap click with them (docs/sound-levels.md).
VOICE_BAND_RMS=-21
level() {
  local in=$1 path=$2 rms=$3 have pk g
  have=$(sx "$in" -n sinc 350-7000 stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
  pk=$(sx "$in" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }')
  g=$(awk -v t="$rms" -v h="$have" -v p="$pk" 'BEGIN { g = t - h; if (p + g > -1) g = -1 - p; printf "%.2f", g }')
  mkdir -p "$(dirname "$OUT/$path")"
  sx "$in" -r 22050 -c 1 -b 16 -e signed-integer "$TMP/final.wav" rate -v 22050 gain "$g"
  mv -f "$TMP/final.wav" "$OUT/$path.wav"
}

# mix OUT IN VOL IN VOL ... : sums the inputs at the given volumes (no automatic 1/n scaling)
mix() {
  local out=$1; shift
  local args=()
  while (($#)); do args+=(-v "$2" "$1"); shift 2; done
  if ((${#args[@]} == 2)); then sx "${args[@]}" "$out"; else sx -m "${args[@]}" "$out"; fi
}

# at IN SECONDS OUT: delays IN by SECONDS (silence in front)
at() { sx "$1" "$3" pad "$2"; }

# line OUT UNIT_SEC VOICE DECAY TOKEN...: a monophonic line; TOKEN is PITCH/UNITS with PITCH in
# semitones from middle C, or r/UNITS for a rest. VOICE is a sox synth type (pluck, triangle,
# sine); DECAY 1 lets each note fade over its whole length, 0 only smooths its end.
line() {
  local out=$1 unit; unit=$(sec "$2"); local voice=$3 decay=$4; shift 4
  local args=() tok p len first=1
  for tok in "$@"; do
    p=${tok%/*}; len=$(( ${tok#*/} * unit ))
    ((first)) || args+=(:)
    first=0
    if [[ $p == r ]]; then
      args+=(synth "${len}s" sine 0 vol 0)
    elif ((decay)); then
      args+=(synth "${len}s" "$voice" "%$((p - 9))" fade q 0.004 "${len}s" "$((len * 9 / 10))s")
    else
      args+=(synth "${len}s" "$voice" "%$((p - 9))" fade h 0.002 "${len}s" 400s)
    fi
  done
  sx "${GEN[@]}" "${FMT[@]}" "$out" "${args[@]}"
}

# Loops are cut at the final rate: resampling a finished loop would smear its two ends
# separately and leave a tick at the seam.
LR=22050

# wrap IN LOOP_SEC OUT: folds everything after LOOP_SEC (reverb and note tails) back onto the
# start, so the loop joins without a gap or a cut-off echo.
wrap() {
  local in=$1 ls; ls=$(sec "$2" $LR); local out=$3
  sx "$in" -r $LR "$TMP/w_all.wav" rate -v $LR
  sx "$TMP/w_all.wav" "$TMP/w_head.wav" trim 0 "${ls}s"
  sx "$TMP/w_all.wav" "$TMP/w_tail.wav" trim "${ls}s"
  mix "$TMP/w_mix.wav" "$TMP/w_head.wav" 1 "$TMP/w_tail.wav" 1
  sx "$TMP/w_mix.wav" "$out" trim 0 "${ls}s"
}

# xloop IN LOOP_SEC XFADE_SEC OUT: IN lasts LOOP_SEC + XFADE_SEC of continuous sound (noise
# beds); its last XFADE_SEC is crossfaded into its start, so the end runs straight into the start.
xloop() {
  local in=$1 ls xs; ls=$(sec "$2" $LR); xs=$(sec "$3" $LR); local out=$4
  sx "$in" -r $LR "$TMP/x_all.wav" rate -v $LR
  sx "$TMP/x_all.wav" "$TMP/x_head.wav" trim 0 "${xs}s" fade t "${xs}s"
  sx "$TMP/x_all.wav" "$TMP/x_tail.wav" trim "${ls}s" "${xs}s" fade t 0 "${xs}s" "${xs}s"
  sx "$TMP/x_all.wav" "$TMP/x_body.wav" trim "${xs}s" "$((ls - xs))s"
  mix "$TMP/x_start.wav" "$TMP/x_head.wav" 1 "$TMP/x_tail.wav" 1
  sx "$TMP/x_start.wav" "$TMP/x_body.wav" "$out"
}

# ---------------------------------------------------------------- effects

effects() {
  local t=$TMP
  # click: a soft, quick downward pop
  sx "${GEN[@]}" "${FMT[@]}" $t/klik.wav synth 0.045 sine 1100-350 fade q 0.002 0.045 0.04
  level $t/klik.wav Zvuci/klik "$VOICE_BAND_RMS"

  # camera shutter: two bright clicks with a small thump, the second a little lower
  sx "${GEN[@]}" "${FMT[@]}" $t/k1n.wav synth 0.03 whitenoise highpass 2500 fade q 0.001 0.03 0.028
  sx "${GEN[@]}" "${FMT[@]}" $t/k1t.wav synth 0.03 sine 220-90 fade q 0.001 0.03 0.025
  mix $t/k1.wav $t/k1n.wav 0.8 $t/k1t.wav 0.6
  sx "${GEN[@]}" "${FMT[@]}" $t/k2n.wav synth 0.045 whitenoise bandpass 2200 1500 fade q 0.001 0.045 0.04
  sx "${GEN[@]}" "${FMT[@]}" $t/k2t.wav synth 0.04 sine 170-70 fade q 0.001 0.04 0.035
  mix $t/k2m.wav $t/k2n.wav 0.8 $t/k2t.wav 0.7
  at $t/k2m.wav 0.09 $t/k2.wav
  mix $t/kam.wav $t/k1.wav 1 $t/k2.wav 1
  final $t/kam.wav Zvuci/kamera -3

  # swipe: a soft airy whoosh with a rising tone under it
  sx "${GEN[@]}" "${FMT[@]}" $t/sw1.wav synth 0.32 pinknoise sinc 700-5000 fade h 0.16 0.32 0.16
  sx "${GEN[@]}" "${FMT[@]}" $t/sw2.wav synth 0.32 sine 400-1400 fade h 0.16 0.32 0.16
  mix $t/sw.wav $t/sw1.wav 1 $t/sw2.wav 0.12
  final $t/sw.wav Zvuci/swipe -4

  # put on: a sparkly rising chime with a few tiny glints on top
  local parts=() i=0 p d
  for p in 28 31 36 40; do
    sx "${GEN2[@]}" "${FMT[@]}" $t/ch$i.wav synth 0.55 sine "%$((p - 9))" sine "%$((p + 3))" remix - \
      fade q 0.003 0.55 0.5
    at $t/ch$i.wav "0.0$((i * 2 + 1))" $t/chd$i.wav
    parts+=($t/chd$i.wav 0.5); i=$((i + 1))
  done
  for d in 0.05 0.13 0.21; do
    sx "${GEN[@]}" "${FMT[@]}" $t/gl.wav synth 0.06 sine 5200-6400 fade q 0.002 0.06 0.055
    at $t/gl.wav $d $t/gl$d.wav
    parts+=($t/gl$d.wav 0.15)
  done
  mix $t/pos.wav "${parts[@]}"
  sx $t/pos.wav $t/posr.wav pad 0 0.3 reverb 30 50 40 silence -l 0 1 0.05 0.1%
  final $t/posr.wav Zvuci/postavi -3

  # loading: a gentle rising jingle that lands on a soft chord, about two seconds
  line $t/ld.wav 0.2 pluck 0 12/1 14/1 16/1 19/1 21/1 24/4
  sx "${GEN3[@]}" "${FMT[@]}" $t/ldc.wav synth 0.8 pluck %19 pluck %22 pluck %10 remix - fade q 0.004 0.8 0.6
  at $t/ldc.wav 1.0 $t/ldcd.wav
  mix $t/ldm.wav $t/ld.wav 1 $t/ldcd.wav 0.6
  sx $t/ldm.wav $t/ldr.wav reverb 20 50 40 trim 0 2.0 fade t 0 2.0 0.3
  final $t/ldr.wav Zvuci/loading -4
}

# ---------------------------------------------------------------- music

# The loops run a minute or more in sections (a tune, a contrasting middle in another key and
# voice, the tune again dressed differently, a bridge back), so a child playing for a while
# does not hear the same eight bars over and over.
#
# Each layer is a list of tokens for `line`, built section by section; a layer that sits out a
# section gets one rest as long as the section. All layers have the same length in samples.

# rest_bars N: one rest N bars long (8 units a bar)
rest_bars() { echo "r/$(($1 * 8))"; }
# arpeggio of a chord (three pitches) over one bar of eight units: up and down
arp() { echo "$1/1 $2/1 $3/1 $2/1 $1/1 $2/1 $3/1 $2/1"; }
# half a bar each for two chords
arp2() { echo "$1/1 $2/1 $3/1 $2/1 $4/1 $5/1 $6/1 $5/1"; }
# a broken chord that climbs: low, high, middle, high
climb() { echo "$1/1 $3/1 $2/1 $3/1 $1/1 $3/1 $2/1 $3/1"; }
# bass: root and fifth as halves / four walking quarters / one whole note
b_half() { echo "$1/4 $2/4"; }
b_walk() { echo "$1/2 $2/2 $(($1 + 12))/2 $2/2"; }
b_whole() { echo "$1/8"; }
# pad tone N (1..3) of a chord held for a bar, an octave up so a phone's speaker plays it
pad_of() { local n=$1; shift; echo "$((${!n} + 12))/8"; }
# transpose N TOKEN...: the tokens N semitones higher (rests stay rests)
transpose() {
  local n=$1 t out=""; shift
  for t in "$@"; do [[ ${t%/*} == r ]] && out+=" $t" || out+=" $((${t%/*} + n))/${t#*/}"; done
  echo "$out"
}

# shaker OUT UNIT_SEC PATTERN: a soft noise tick on each off-beat of the bars marked 1 in
# PATTERN (a string of 0 and 1, one per bar), silence in bars marked 0
shaker() {
  local out=$1 u; u=$(sec "$2"); local pattern=$3 i bars=()
  sx "${GEN[@]}" "${FMT[@]}" $TMP/sh_hit.wav synth 0.045 whitenoise highpass 5000 fade q 0.002 0.045 0.04
  sx $TMP/sh_hit.wav $TMP/sh_one.wav pad 0 "$((2 * u))s" trim 0 "$((2 * u))s"
  sx "${GEN[@]}" "${FMT[@]}" $TMP/sh_rest.wav trim 0 "${u}s"
  sx $TMP/sh_rest.wav $TMP/sh_one.wav $TMP/sh_one.wav $TMP/sh_one.wav $TMP/sh_hit.wav $TMP/sh_on.wav
  sx $TMP/sh_on.wav $TMP/sh_bar_on.wav trim 0 "$((8 * u))s"
  sx "${GEN[@]}" "${FMT[@]}" $TMP/sh_bar_off.wav trim 0 "$((8 * u))s"
  for ((i = 0; i < ${#pattern}; i++)); do
    [[ ${pattern:i:1} == 1 ]] && bars+=($TMP/sh_bar_on.wav) || bars+=($TMP/sh_bar_off.wav)
  done
  sx "${bars[@]}" "$out"
}

# song NAME UNIT_SEC BARS: mixes the layers MEL (plucked lead), BELL (soft sine lead), BASS
# (triangle), ARP (quiet plucked accompaniment), PAD1..3 (held triangle chords) and the shaker
# pattern SHAKE, adds a little room and folds the echo onto the start of the loop.
song() {
  local name=$1 unit=$2 bars=$3
  line $TMP/m_mel.wav "$unit" pluck 0 $MEL
  line $TMP/m_bell.wav "$unit" sine 1 $BELL
  # shellcheck disable=SC2086
  line $TMP/m_bell2.wav "$unit" sine 1 $(transpose 12 $BELL)
  line $TMP/m_bass.wav "$unit" triangle 1 $BASS
  line $TMP/m_arp.wav "$unit" pluck 0 $ARP
  line $TMP/m_p1.wav "$unit" triangle 0 $PAD1
  line $TMP/m_p2.wav "$unit" triangle 0 $PAD2
  line $TMP/m_p3.wav "$unit" triangle 0 $PAD3
  shaker $TMP/m_sh.wav "$unit" "$SHAKE"
  mix $TMP/m_mix.wav $TMP/m_mel.wav 1 $TMP/m_bell.wav 0.55 $TMP/m_bell2.wav 0.14 $TMP/m_bass.wav 0.35 $TMP/m_arp.wav 0.3 \
    $TMP/m_p1.wav 0.07 $TMP/m_p2.wav 0.07 $TMP/m_p3.wav 0.07 $TMP/m_sh.wav 0.22
  sx $TMP/m_mix.wav $TMP/m_rev.wav pad 0 2 reverb 25 50 50
  wrap $TMP/m_rev.wav "$(awk -v u="$unit" -v b="$bars" 'BEGIN { print u * 8 * b }')" $TMP/m_loop.wav
  level $TMP/m_loop.wav "Muzika/$name" "$MUSIC_BAND_RMS"
}

# pads CHORD...: the three held voices for one chord a bar
pads() {
  local c
  for c in "$@"; do
    # shellcheck disable=SC2086
    PAD1+=" $(pad_of 1 ${!c})" PAD2+=" $(pad_of 2 ${!c})" PAD3+=" $(pad_of 3 ${!c})"
  done
}
no_pads() { local r; r=$(rest_bars "$1"); PAD1+=" $r" PAD2+=" $r" PAD3+=" $r"; }

music() {
  # chords, middle-octave triads (semitones from middle C)
  local C="0 4 7" Am="-3 0 4" F="-7 -3 0" G="-5 -1 2" Dm="-10 -7 -3" Em="-8 -5 -1" Bb="-14 -10 -7" Gm="-17 -14 -10"

  # ---- menu: 100 beats a minute, 32 bars (76.8 s): A, B (in F, the bell sings), A', C (a
  # music-box interlude in A minor that climbs back to G)
  MEL="" BELL="" BASS="" ARP="" PAD1="" PAD2="" PAD3=""
  # A: C Am F G C Am F-G C
  MEL+=" 16/2 19/2 16/1 14/1 12/2   12/2 16/2 21/4   17/2 16/2 14/2 12/2   14/2 11/2 7/4"
  MEL+=" 16/2 19/2 24/2 19/2        21/2 19/1 16/1 12/4   17/2 21/2 19/2 14/2   12/4 r/4"
  BELL+=" $(rest_bars 8)"
  BASS+=" $(b_half -12 -5) $(b_half -15 -8) $(b_half -19 -12) $(b_half -17 -10)"
  BASS+=" $(b_half -12 -5) $(b_half -15 -8) -19/4 -17/4 $(b_half -12 -5)"
  ARP+=" $(arp $C) $(arp $Am) $(arp $F) $(arp $G) $(arp $C) $(arp $Am) $(arp2 $F $G) $(arp $C)"
  no_pads 8
  # B: F C Dm Am Bb F Gm C, a slow song on the bell over held chords
  MEL+=" $(rest_bars 8)"
  BELL+=" 21/4 24/2 21/2   19/4 16/4   17/2 21/2 26/4   24/6 r/2"
  BELL+=" 22/2 26/2 29/2 26/2   24/4 21/4   19/2 22/2 26/2 24/2   19/4 r/4"
  BASS+=" $(b_whole -19) $(b_whole -12) $(b_whole -22) $(b_whole -15) $(b_whole -14) $(b_whole -19) $(b_whole -17) $(b_whole -12)"
  ARP+=" $(rest_bars 8)"
  pads F C Dm Am Bb F Gm C
  # A': the tune again with a new ending that stops on G, the bell an octave above
  local Ap="16/1 17/1 19/2 16/1 14/1 12/2   12/2 16/2 21/2 24/2   21/2 19/2 17/2 16/2   14/2 16/1 17/1 19/4"
  Ap+="    24/2 23/1 21/1 19/2 16/2   21/2 19/2 16/2 12/2   14/2 17/2 19/2 23/2   26/4 19/2 r/2"
  MEL+=" $Ap"
  # shellcheck disable=SC2086
  BELL+=" $(transpose 12 $Ap)"
  BASS+=" $(b_walk -12 -5) $(b_walk -15 -8) $(b_walk -19 -12) $(b_walk -17 -10)"
  BASS+=" $(b_walk -12 -5) $(b_walk -15 -8) -22/4 -17/4 $(b_walk -17 -10)"
  ARP+=" $(climb $C) $(climb $Am) $(climb $F) $(climb $G) $(climb $C) $(climb $Am) $(arp2 $Dm $G) $(climb $G)"
  no_pads 8
  # C: Am Em F C Dm Am F G, bells up high, the pluck answers
  MEL+=" $(rest_bars 4) 14/2 17/2 21/2 17/2   16/2 12/2 9/4   12/2 9/2 5/2 9/2   7/4 11/2 14/2"
  BELL+=" 21/2 24/2 28/4   26/2 24/2 23/4   21/2 24/2 29/4   28/6 r/2   $(rest_bars 4)"
  BASS+=" $(b_half -15 -8) $(b_half -20 -13) $(b_half -19 -12) $(b_half -12 -5) $(b_half -22 -15) $(b_half -15 -8) $(b_half -19 -12) $(b_half -17 -10)"
  ARP+=" $(rest_bars 4) $(arp $Dm) $(arp $Am) $(arp $F) $(arp $G)"
  pads Am Em F C
  no_pads 4
  SHAKE="00000000000000001111111100000000"
  song meni 0.3 32

  # ---- play: about 136 beats a minute, 36 bars (63.4 s): A (12), B in F (8), A' (12) with a
  # new ending, and a bridge (4) that climbs back into A
  MEL="" BELL="" BASS="" ARP="" PAD1="" PAD2="" PAD3=""
  local Aplay="12/1 12/1 16/1 19/1 24/2 19/2   21/1 19/1 17/1 16/1 14/4   16/1 17/1 19/1 21/1 19/2 16/2"
  Aplay+="    14/1 16/1 14/1 11/1 7/4         12/1 12/1 16/1 19/1 24/2 26/2   28/2 26/1 24/1 21/4"
  Aplay+="    17/1 19/1 21/1 17/1 19/2 14/2   12/2 16/2 12/2 r/2"
  MEL+=" $Aplay 21/1 r/1 21/1 19/1 17/2 21/2    19/1 r/1 19/1 17/1 16/2 19/2   17/1 16/1 14/1 16/1 17/1 19/1 23/2   24/4 r/4"
  BELL+=" $(rest_bars 12)"
  local Bplay="-12/2 -5/2 -12/2 -5/2  -19/2 -12/2 -17/2 -10/2  -12/2 -5/2 -15/2 -8/2  -17/2 -10/2 -17/2 -13/2"
  Bplay+="    -12/2 -5/2 -12/2 -5/2  -19/2 -12/2 -15/2 -8/2   -19/2 -12/2 -17/2 -10/2  -12/2 -5/2 -12/2 -5/2"
  BASS+=" $Bplay -22/2 -15/2 -19/2 -12/2  -17/2 -10/2 -12/2 -5/2  -22/2 -15/2 -17/2 -10/2  -12/2 -5/2 -12/4"
  local Arpplay="$(arp $C) $(arp2 $F $G) $(arp $Am) $(arp $G) $(arp $C) $(arp2 $F $Am) $(arp2 $F $G) $(arp $C)"
  ARP+=" $Arpplay $(arp2 $Dm $F) $(arp2 $G $C) $(arp2 $Dm $G) $(arp $C)"
  no_pads 12
  # B: F Dm Bb C F Dm Gm-C C, a bouncing bell tune over held chords
  MEL+=" $(rest_bars 8)"
  BELL+=" 17/1 r/1 21/1 r/1 24/2 21/2   26/2 24/1 22/1 21/4   22/1 r/1 26/1 r/1 29/2 26/2   28/2 26/1 24/1 19/4"
  BELL+=" 17/1 19/1 21/1 22/1 24/2 29/2   29/1 28/1 26/1 24/1 21/4   22/2 26/2 24/2 28/2   31/4 r/4"
  BASS+=" -19/2 -12/2 -19/2 -12/2  -22/2 -15/2 -22/2 -15/2  -14/2 -7/2 -14/2 -7/2  -12/2 -5/2 -12/2 -5/2"
  BASS+=" -19/2 -12/2 -19/2 -12/2  -22/2 -15/2 -22/2 -15/2  -17/2 -10/2 -12/2 -5/2  -12/2 -5/2 -12/4"
  ARP+=" $(rest_bars 8)"
  pads F Dm Bb C F Dm Gm C
  # A': the tune with the bell doubling it and a livelier ending
  MEL+=" $Aplay 26/1 r/1 26/1 24/1 22/2 26/2   24/1 r/1 24/1 23/1 21/2 28/2   26/1 24/1 23/1 24/1 26/1 28/1 29/2   28/4 r/4"
  # shellcheck disable=SC2086
  BELL+=" $(transpose 12 $Aplay) $(rest_bars 4)"
  BASS+=" $Bplay -22/2 -15/2 -19/2 -12/2  -17/2 -10/2 -12/2 -5/2  -22/2 -15/2 -17/2 -10/2  -12/2 -5/2 -12/4"
  ARP+=" $(climb $C) $(arp2 $F $G) $(climb $Am) $(climb $G) $(climb $C) $(arp2 $F $Am) $(arp2 $F $G) $(climb $C)"
  ARP+=" $(arp2 $Dm $F) $(arp2 $G $C) $(arp2 $Dm $G) $(climb $C)"
  no_pads 12
  # bridge: Am F G G, climbing back to the start of the tune
  MEL+=" 24/2 21/2 16/2 21/2   24/2 21/2 17/2 21/2   23/1 24/1 26/1 28/1 29/2 31/2   26/2 29/2 31/4"
  BELL+=" $(rest_bars 4)"
  BASS+=" $(b_walk -15 -8) $(b_walk -19 -12) $(b_walk -17 -10) -17/2 -10/2 -5/2 -13/2"
  ARP+=" $(climb $Am) $(climb $F) $(climb $G) $(climb $G)"
  pads Am F G G
  SHAKE="000000000000000000001111111111111111"
  song igra 0.22 36
}

# ---------------------------------------------------------------- ambiences

ambience_garden() {
  local t=$TMP L=10 X=1 parts=() i=0 at_s kind shift_st
  sx "${GEN[@]}" "${FMT[@]}" $t/g_bed.wav synth $((L + X)) pinknoise lowpass 700 highpass 80
  parts+=($t/g_bed.wav 0.05)
  # three kinds of little birds, each placed a few times at different pitches
  for ev in "0.4 a 0" "1.7 b 2" "3.0 c 0" "4.3 a 3" "5.6 b -2" "6.9 c 2" "8.1 a -1" "9.2 b 1"; do
    read -r at_s kind shift_st <<<"$ev"
    local f; f=$(awk -v s="$shift_st" 'BEGIN { printf "%.4f", 2 ^ (s / 12) }')
    case $kind in
      a) # three quick up-chirps
        sx "${GEN[@]}" "${FMT[@]}" $t/b.wav \
          synth 0.07 sine "$(awk -v f="$f" 'BEGIN{print int(3000*f)"-"int(4300*f)}')" fade q 0.005 0.07 0.03 pad 0 0.05 : \
          synth 0.07 sine "$(awk -v f="$f" 'BEGIN{print int(3000*f)"-"int(4300*f)}')" fade q 0.005 0.07 0.03 pad 0 0.05 : \
          synth 0.09 sine "$(awk -v f="$f" 'BEGIN{print int(3200*f)"-"int(4600*f)}')" fade q 0.005 0.09 0.05 ;;
      b) # a falling warble
        sx "${GEN[@]}" "${FMT[@]}" $t/b.wav \
          synth 0.45 sine "$(awk -v f="$f" 'BEGIN{print int(3900*f)"-"int(3100*f)}')" \
          tremolo 22 90 fade q 0.03 0.45 0.15 ;;
      c) # a two-note call
        sx "${GEN[@]}" "${FMT[@]}" $t/b.wav \
          synth 0.14 sine "$(awk -v f="$f" 'BEGIN{print int(2600*f)}')" fade q 0.01 0.14 0.05 pad 0 0.06 : \
          synth 0.2 sine "$(awk -v f="$f" 'BEGIN{print int(2500*f)"-"int(3500*f)}')" fade q 0.01 0.2 0.08 ;;
    esac
    at $t/b.wav "$at_s" $t/b$i.wav
    parts+=($t/b$i.wav 0.25); i=$((i + 1))
  done
  mix $t/g_mix.wav "${parts[@]}"
  sx $t/g_mix.wav $t/g_rev.wav reverb 20 50 60 trim 0 $((L + X))
  xloop $t/g_rev.wav $L $X $t/g_loop.wav
  level $t/g_loop.wav Zvuci/Pozadine/1 "$AMBIENCE_BAND_RMS"
}

ambience_beach() {
  local t=$TMP L=12 X=1 i=0 at_s parts=()
  # a low rumble of the sea, two slow swells of surf in each loop (they carry the sea on a phone's
  # small speaker, which drops the rumble) and now and then a gull far off
  sx "${GEN[@]}" "${FMT[@]}" $t/s_bed.wav synth $((L + X)) brownnoise highpass 50 lowpass 500
  sx "${GEN[@]}" "${FMT[@]}" $t/s_surf.wav synth 6 pinknoise sinc 300-4000 fade h 2.6 6 3.2 : \
    synth 6 pinknoise sinc 300-4000 fade h 2.2 6 3.6 : synth $X pinknoise vol 0
  parts+=($t/s_bed.wav 0.25 $t/s_surf.wav 1)
  for at_s in 2.3 8.6; do
    sx "${GEN[@]}" "${FMT[@]}" $t/gull.wav synth 0.28 sine 1500-1150 tremolo 18 40 fade q 0.02 0.28 0.12 pad 0 0.12 : \
      synth 0.22 sine 1450-1100 tremolo 18 40 fade q 0.02 0.22 0.1
    at $t/gull.wav "$at_s" $t/gull$i.wav
    parts+=($t/gull$i.wav 0.12); i=$((i + 1))
  done
  mix $t/s_mix.wav "${parts[@]}"
  xloop $t/s_mix.wav $L $X $t/s_loop.wav
  level $t/s_loop.wav Zvuci/Pozadine/2 "$AMBIENCE_BAND_RMS"
}

ambience_castle() {
  # a slow harp arpeggio in a big hall: C Am F G, two seconds each
  local t=$TMP
  line $t/h_arp.wav 0.25 pluck 0 \
    0/1 4/1 7/1 12/1 16/1 12/1 7/1 4/1   -3/1 0/1 4/1 9/1 12/1 9/1 4/1 0/1 \
    -7/1 -3/1 0/1 5/1 9/1 5/1 0/1 -3/1   -5/1 -1/1 2/1 7/1 11/1 14/1 11/1 7/1
  line $t/h_bass.wav 2 pluck 0 -12/1 -15/1 -19/1 -17/1
  mix $t/h_mix.wav $t/h_arp.wav 1 $t/h_bass.wav 0.5
  sx $t/h_mix.wav $t/h_rev.wav pad 0 3 reverb 70 40 100 100 0 2
  wrap $t/h_rev.wav 8 $t/h_loop.wav
  level $t/h_loop.wav Zvuci/Pozadine/3 "$AMBIENCE_BAND_RMS"
}

ambience_bedroom() {
  # a little music-box lullaby in three-four: each tine rings on under the next one
  local t=$TMP parts=() i=0 unit=0.4
  # tine PITCH BEAT: one note, PITCH in semitones from middle C
  tine() {
    local p=$1 len=1.4
    sx "${GEN3[@]}" "${FMT[@]}" $t/mb.wav synth $len sine "%$((p - 9))" sine "%$((p + 3))" sine "%$((p + 10))" \
      remix 1v0.8,2v0.15,3v0.05 fade q 0.002 $len 1.35
    at $t/mb.wav "$(awk -v b="$2" -v u=$unit 'BEGIN { print b * u }')" $t/mb$i.wav
    parts+=($t/mb$i.wav 0.3); i=$((i + 1))
  }
  local ev
  for ev in 12:0 16:1 19:2 21:3 19:5 17:6 16:7 14:8 12:9 14:12 16:13 17:14 19:15 16:17 14:18 11:19 14:20 12:21; do
    tine $(( ${ev%%:*} + 24 )) "${ev#*:}"
  done
  for ev in 0:0 -7:3 -5:6 0:9 -5:12 0:15 -5:18 0:21; do
    tine $(( ${ev%%:*} + 12 )) "${ev#*:}"
  done
  mix $t/mb_mix.wav "${parts[@]}"
  sx $t/mb_mix.wav $t/mb_rev.wav pad 0 2 reverb 30 50 40
  wrap $t/mb_rev.wav 9.6 $t/mb_loop.wav
  level $t/mb_loop.wav Zvuci/Pozadine/4 "$AMBIENCE_BAND_RMS"
}

ambience_stage() {
  # the murmur of a happy audience before the show, with a few soft claps now and then
  local t=$TMP L=10 X=1 parts=() i=0 c
  sx "${GEN[@]}" "${FMT[@]}" $t/c1.wav synth $((L + X)) pinknoise bandpass 350 300 tremolo 0.7 40
  sx "${GEN[@]}" "${FMT[@]}" $t/c2.wav synth $((L + X + 1)) pinknoise trim 1 bandpass 900 600 tremolo 1.3 50
  sx "${GEN[@]}" "${FMT[@]}" $t/c3.wav synth $((L + X + 2)) brownnoise trim 2 bandpass 1600 900 tremolo 2.1 60
  parts+=($t/c1.wav 1 $t/c2.wav 0.8 $t/c3.wav 0.6)
  for c in 1.3 1.75 2.2 5.1 5.5 5.95 6.4 8.2 8.6; do
    sx "${GEN[@]}" "${FMT[@]}" $t/cl.wav synth 0.03 whitenoise bandpass 1500 1200 fade q 0.001 0.03 0.025
    at $t/cl.wav $c $t/cl$i.wav
    parts+=($t/cl$i.wav 0.35); i=$((i + 1))
  done
  mix $t/c_mix.wav "${parts[@]}"
  sx $t/c_mix.wav $t/c_rev.wav reverb 40 50 80 trim 0 $((L + X))
  xloop $t/c_rev.wav $L $X $t/c_loop.wav
  level $t/c_loop.wav Zvuci/Pozadine/5 "$AMBIENCE_BAND_RMS"
}

ambience_forest() {
  # two crickets chirping at their own pace over a faint night breeze
  local t=$TMP L=8 X=1
  sx "${GEN[@]}" "${FMT[@]}" $t/f_bed.wav synth $((L + X)) brownnoise highpass 90 lowpass 400
  # one chirp: three short pulses, then quiet until the next chirp (0.5 s and 0.8 s apart, so
  # both fit the loop a whole number of times)
  sx "${GEN[@]}" "${FMT[@]}" $t/cr1c.wav \
    synth 0.02 sine 4400 fade q 0.003 0.02 0.008 pad 0 0.015 : synth 0.02 sine 4400 fade q 0.003 0.02 0.008 pad 0 0.015 : \
    synth 0.02 sine 4400 fade q 0.003 0.02 0.008 pad 0 0.41
  sx $t/cr1c.wav $t/cr1.wav repeat $(((L + X) * 2 - 1))
  sx "${GEN[@]}" "${FMT[@]}" $t/cr2c.wav \
    synth 0.025 sine 5100 fade q 0.003 0.025 0.01 pad 0 0.02 : synth 0.025 sine 5100 fade q 0.003 0.025 0.01 pad 0 0.73
  sx $t/cr2c.wav $t/cr2.wav repeat 11 pad 0.2 0 trim 0 $((L + X))
  mix $t/f_mix.wav $t/f_bed.wav 0.3 $t/cr1.wav 0.3 $t/cr2.wav 0.2
  sx $t/f_mix.wav $t/f_rev.wav reverb 30 50 70 trim 0 $((L + X))
  xloop $t/f_rev.wav $L $X $t/f_loop.wav
  level $t/f_loop.wav Zvuci/Pozadine/6 "$AMBIENCE_BAND_RMS"
}

# ---------------------------------------------------------------- voices

# Every fairy speaks every language of the game. English and Italian come from festival's
# recorded voices (an HTS voice, a diphone voice), which sound far less machine-made than a
# formant synthesiser; the other languages from espeak-ng with its two softest female variants
# (anika, steph: the least buzz above 3 kHz and the liveliest pitch of its variants). Each fairy
# keeps her own pitch and pace in all of them:
#
# fairy | espeak variant, pitch | words a minute | festival pitch shift (cents), tempo
# (her median pitch lands near: Aria 185 Hz, Zezav 205, Lindi 235, Philip 260; a content test
# keeps them in that order, apart, in every language)
FAIRIES=(
  "Zezav anika 27 140 280 1.00"
  "Aria steph 50 125 80 0.92"
  "Philip anika 53 150 650 1.07"
  "Character4 steph 74 120 460 0.88"
)
# language | engine | voice (espeak-ng voice, or festival voice and its median pitch in Hz)
LANGUAGES=(
  "en festival cmu_us_slt_arctic_hts 174"
  "sr espeak sr"
  "ar espeak ar"
  "de espeak de"
  "es espeak es"
  "fr espeak fr"
  "ru espeak ru"
  "pt espeak pt-br"
  "it festival lp_diphone 200"
  "tr espeak tr"
)

# speak_raw OUT ENGINE VOICE BASE_HZ VARIANT PITCH WPM CENTS TEMPO TEXT: the words as spoken,
# at the engine's own rate, silence trimmed at both ends and long pauses shortened
speak_raw() {
  local out=$1 engine=$2 voice=$3 base=$4 variant=$5 pitch=$6 wpm=$7 cents=$8 tempo=$9 text=${10} shift
  if [[ $engine == festival ]]; then
    # festival reads Latin-1 text; the shift is counted from the recorded voice's own pitch
    printf '%s\n' "$text" | iconv -f UTF-8 -t ISO-8859-1 >"$TMP/say.txt"
    text2wave -eval "(voice_$voice)" "$TMP/say.txt" -o "$TMP/say_raw.wav" >/dev/null
    shift=$(awk -v c="$cents" -v b="$base" 'BEGIN { printf "%d", c + 1200 * log(174 / b) / log(2) }')
    sx "$TMP/say_raw.wav" "$TMP/say_fx.wav" pitch "$shift" tempo -s "$tempo"
  else
    espeak-ng -v "$voice+$variant" -s "$wpm" -p "$pitch" -g 2 -w "$TMP/say_fx.wav" "$text"
  fi
  sx "$TMP/say_fx.wav" "$out" highpass 90 silence 1 0.02 0.3% reverse silence 1 0.02 0.3% reverse \
    silence -l 1 0.05 0.3% -1 0.3 0.3%
}

# say PATH ENGINE VOICE BASE_HZ VARIANT PITCH WPM CENTS TEMPO TEXT: one spoken clip, softened
# (the formant voices' buzz above 4 kHz turned down, a small room around every voice so none is
# dry), its peaks held in and set at VOICE_BAND_RMS in the phone's band. The finished clip is
# kept in the cache under a hash of everything that made it, so a fresh build only speaks again
# what changed.
say() {
  local path=$1; shift
  local key
  key=$( { printf '%s\n' "$@" "$VOICE_BAND_RMS"; declare -f speak_raw say level; espeak-ng --version;
    festival --version; sox --version; } 2>&1 | sha256sum | cut -c1-32)
  mkdir -p "$(dirname "$OUT/$path")"
  if [[ -n $CACHE && -f $CACHE/$key.wav ]]; then
    cp -f "$CACHE/$key.wav" "$OUT/$path.wav"
    return
  fi
  speak_raw "$TMP/say_t.wav" "$@"
  sx "$TMP/say_t.wav" "$TMP/say_s.wav" treble -4 4500 reverb 12 50 25 pad 0.05 0.15 \
    compand 0.003,0.1 -60,-60,-30,-24,-12,-12,0,-8 -2 gain -n -12
  # Speech peaks 15-20 dB over its average: a quick limiter (2 ms look-ahead) folds the few
  # loudest peaks in, so the clip reaches its level and still peaks under -1 dB.
  local have g lim
  have=$(sx "$TMP/say_s.wav" -n sinc 350-7000 stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
  g=$(awk -v t="$VOICE_BAND_RMS" -v h="$have" 'BEGIN { printf "%.2f", t - h + 0.5 }')
  lim=$(awk -v g="$g" 'BEGIN { printf "%.2f", -2.5 - g }')
  sx "$TMP/say_s.wav" "$TMP/say_l.wav" compand 0.0005,0.05 "-90,-90,$lim,$lim,0,$(awk -v l="$lim" 'BEGIN { print l + 0.5 }')" \
    "$g" -90 0.002
  level "$TMP/say_l.wav" "$path" "$VOICE_BAND_RMS"
  if [[ -n $CACHE ]]; then
    mkdir -p "$CACHE"
    cp -f "$OUT/$path.wav" "$CACHE/$key.wav.part" && mv -f "$CACHE/$key.wav.part" "$CACHE/$key.wav"
  fi
}

voices() {
  local spec lang engine voice base fairy variant pitch wpm cents tempo clip text path
  declare -A fairy_spec lang_spec
  for spec in "${FAIRIES[@]}"; do fairy_spec[${spec%% *}]=${spec#* }; done
  for spec in "${LANGUAGES[@]}"; do lang_spec[${spec%% *}]=${spec#* }; done
  while IFS=$'\t' read -r lang fairy clip text; do
    [[ -z $lang || $lang == \#* ]] && continue
    [[ -n ${lang_spec[$lang]:-} && -n ${fairy_spec[$fairy]:-} ]] ||
      { echo "soundgen: voices.tsv: unknown language or fairy: $lang $fairy" >&2; exit 1; }
    read -r engine voice base <<<"${lang_spec[$lang]}"
    read -r variant pitch wpm cents tempo <<<"${fairy_spec[$fairy]}"
    [[ $clip == Uvod ]] && path=Uvod/$fairy || path=Prica/$fairy/$clip
    [[ $lang == en ]] && path=Glasovi/$path || path=Glasovi/$lang/$path
    say "$path" "$engine" "$voice" "${base:-0}" "$variant" "$pitch" "$wpm" "$cents" "$tempo" "$text"
  done <"$LINES"
}

effects
music
ambience_garden
ambience_beach
ambience_castle
ambience_bedroom
ambience_stage
ambience_forest
voices
