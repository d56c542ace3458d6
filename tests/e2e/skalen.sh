#!/usr/bin/env bash
# The real program at the desktop scales people use: a desktop dpi (Xft.dpi,
# folded by the toolkit into a whole ratio: 120 and 144 stay at 1, 192 is 2)
# and the toolkit's own scale factor. For each: the window lies where the
# centring puts it, wholly on the screen, and every text of the control row
# shows whole, the longest signal name chosen in the list.
set -u
bin=$1; out=$2
mkdir -p "$out"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"

# name  screen  Xft.dpi  QT_SCALE_FACTOR  ratio  window corner (device pixels)
# The corner is the centring formula on the screen in device-independent
# pixels (its size divided by the ratio), times the ratio: 2560 x 1600 at
# ratio 2 is 1280 x 800, corner (128, 16), on the screen (256, 32).
FAELLE="
96    1280x1024  96   -     1     128 128
120   1280x1024  120  -     1     128 128
144   1280x1024  144  -     1     128 128
192   2560x1600  192  -     2     256 32
f125  1280x1024  96   1.25  1.25  0   31
f150  1600x1200  96   1.5   1.5   32  24
f200  2560x1600  96   2     2     256 32
"

# Where each control draws its text and clips it, in client pixels at ratio 1:
# the lists' edit fields inside their focus frame, the radio items right of
# their circles, the insides of the buttons and of the label panels.
TEXTE="
CBu           34  691 166 13
CBfabt        276 691 28  13
CBn           365 691 29  13
linear        489 685 26  17
in_dB         535 685 26  17
variabel      644 685 38  17
fest          702 685 38  17
Invertieren   757 688 76  17
Bild_BMP      847 688 86  17
Beenden       947 688 66  17
u_t           1   687 26  19
fs_kHz        221 688 48  19
N             325 687 33  19
U_f           415 687 48  19
f_Achse       568 687 50  19
"

declare -A BREITE96

# The ink of a text: the box of what differs from the background of the
# region (the region's corner colour). Prints "left width" within the region.
tinte() {
  local img=$1 geo=$2 box
  box=$(convert "$img" -crop "$geo" +repage -fuzz 25% -format '%@' info: 2>/dev/null)
  # WxH+X+Y of the ink; no ink gives 0x0.
  local w=${box%%x*} x=${box#*+}
  x=${x%%+*}
  echo "$x $w"
}

fail() { echo "FAIL: $1"; FAILS=$((FAILS + 1)); }

fall() {
  local name=$1 screen=$2 dpi=$3 faktor=$4 r=$5 ex=$6 ey=$7
  local sw=${screen%x*} sh=${screen#*x}
  xvfb_start "$screen" || { fail "$name: Xvfb did not start"; return; }
  [ "$dpi" != 96 ] && echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
  if [ "$faktor" != - ]; then export QT_SCALE_FACTOR=$faktor; else unset QT_SCALE_FACTOR; fi
  "$bin" >"$out/skala-$name.log" 2>&1 &
  APP_PID=$!
  local id
  id=$(hauptfenster)
  unset QT_SCALE_FACTOR
  if [ -z "$id" ]; then fail "$name: no window"; cleanup_fall; return; fi
  sleep 0.5

  # The window: where the centring puts it, its size the ratio times the
  # client area, and all of it on the screen.
  local x y w h
  eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print "x=" $4} /Absolute upper-left Y/ {print "y=" $4}
                                    /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
  local ew eh
  ew=$(awk -v r="$r" 'BEGIN {printf "%d", 1017 * r + 0.5}')
  eh=$(awk -v r="$r" 'BEGIN {printf "%d", 708 * r + 0.5}')
  [ "$x,$y" = "$ex,$ey" ] || fail "$name: window at ($x, $y), expected ($ex, $ey)"
  if ! { [ "$w" -ge $((ew - 1)) ] && [ "$w" -le $((ew + 1)) ] && [ "$h" -ge $((eh - 1)) ] && [ "$h" -le $((eh + 1)) ]; }; then
    fail "$name: window ${w}x$h, expected ${ew}x$eh"
  fi
  if ! { [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ]; }; then
    fail "$name: window ${w}x$h at ($x, $y) is not wholly on the $screen screen"
  fi

  # The longest signal name: item 15 of the list, chosen in its drop-down.
  xdotool mousemove "$(awk -v x="$x" -v r="$r" 'BEGIN {printf "%d", x + 100 * r}')" \
                    "$(awk -v y="$y" -v r="$r" 'BEGIN {printf "%d", y + 697 * r}')"
  sleep 0.2; xdotool click 1; sleep 0.4
  xdotool key --delay 30 Down Down Down Down Down Down Down Down Down Down Down Down Down Down Return
  sleep 0.3
  xdotool mousemove 0 0
  sleep 0.4
  screenshot "$out/skala-$name.png"
  # The control row alone: for the eye, for comparing and for the texts.
  local zy zh
  zy=$(awk -v y="$y" -v r="$r" 'BEGIN {printf "%d", y + 676 * r}')
  zh=$(awk -v r="$r" 'BEGIN {printf "%d", 32 * r}')
  convert "$out/skala-$name.png" -crop "${w}x$zh+$x+$zy" +repage "$out/skala-$name-zeile.png"

  # At ratio 1 the row is the one of 96 dpi, pixel for pixel.
  if [ "$r" = 1 ] && [ "$name" != 96 ]; then
    local ae
    ae=$(compare -metric AE "$out/skala-96-zeile.png" "$out/skala-$name-zeile.png" null: 2>&1)
    [ "$ae" = 0 ] || fail "$name: the control row differs from 96 dpi in $ae pixels"
  fi

  # Each text: ink with background to its right before the clip edge, and as
  # wide as at 96 dpi times the ratio.
  local tn tx ty tw th geo links breite rand soll
  while read -r tn tx ty tw th; do
    [ -z "$tn" ] && continue
    # The region in device pixels, a pixel inside at fractional ratios where
    # the edges are blended.
    geo=$(awk -v y="$y" -v zy="$zy" -v r="$r" -v a="$tx" -v b="$ty" -v c="$tw" -v d="$th" 'BEGIN {
      e = (r == int(r)) ? 0 : 1
      l = a * r; l = (l == int(l)) ? l : int(l) + 1; l += e
      t = b * r; t = (t == int(t)) ? t : int(t) + 1; t += e
      rr = int((a + c) * r) - e; bb = int((b + d) * r) - e
      printf "%dx%d+%d+%d", rr - l, bb - t, l, y + t - zy }')
    read -r links breite <<<"$(tinte "$out/skala-$name-zeile.png" "$geo")"
    rand=$(( ${geo%%x*} - links - breite ))
    if [ -z "$breite" ] || [ "$breite" -le 0 ]; then
      fail "$name: $tn: no text found in $geo"
      continue
    fi
    [ "$rand" -ge 1 ] || fail "$name: $tn: the text runs to the edge of its field ($geo): cut"
    if [ "$name" = 96 ]; then
      BREITE96[$tn]=$breite
    elif [ -n "${BREITE96[$tn]:-}" ]; then
      soll=$(awk -v b="${BREITE96[$tn]}" -v r="$r" 'BEGIN {printf "%d", 0.9 * b * r - 1}')
      [ "$breite" -ge "$soll" ] ||
        fail "$name: $tn: text $breite px wide, at 96 dpi ${BREITE96[$tn]} px: cut at ratio $r"
    fi
  done <<<"$TEXTE"
  cleanup_fall
}

cleanup_fall() {
  kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; APP_PID=""
  kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; XVFB_PID=""
}

while read -r name screen dpi faktor r ex ey; do
  [ -z "$name" ] && continue
  fall "$name" "$screen" "$dpi" "$faktor" "$r" "$ex" "$ey"
done <<<"$FAELLE"

if [ "$FAILS" -ne 0 ]; then echo "$FAILS check(s) failed; screenshots in $out"; exit 1; fi
echo "e2e scales: all checks passed"
