#!/usr/bin/env bash
# The window on the screens people have, under a real window manager
# (openbox): at QT_SCALE_FACTOR 1.25 the picture is drawn at the device's
# pixels (every 1-pixel line one pixel, no stretched rows); maximised on a
# 1280 x 720 projector the control row lies wholly on the screen under the
# shrunk picture; full screen on 1024 x 768 keeps the lines whole pixels.
set -u
bin=$1; out=$2
mkdir -p "$out"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox missing (scripts/setup.sh installs it)"; exit 0; }

fail() { echo "FAIL: $1"; FAILS=$((FAILS + 1)); }

WM_PID=""
stop_fall() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  APP_PID=""; WM_PID=""; XVFB_PID=""
}
trap stop_fall EXIT

# Starts the program under openbox on a screen; answers the display check.
# Sets id to the window.
start_fall() {
  local screen=$1 name=$2
  shift 2
  xvfb_start "$screen" || return 1
  openbox >"$out/aufloesung-$name-openbox.log" 2>&1 &
  WM_PID=$!
  sleep 1
  env "$@" "$bin" >"$out/aufloesung-$name.log" 2>&1 &
  APP_PID=$!
  id=$(hauptfenster)
  [ -n "$id" ] || return 1
  sleep 1
}

# Corner and size of the client area, from the server.
geometrie() {
  xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                            /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# The runs of one colour along a strip of an image (a row WxH+X+Y with H 1,
# or a column with W 1): "start:length ...", start counted in the strip.
laeufe() {
  convert "$1" -crop "$2" +repage -depth 8 txt:- | awk -F'[ ,:]+' -v farbe="$3" '
    NR > 1 { an_hier = ($0 ~ farbe); i = ($1 > $2 ? $1 : $2)
             if (an_hier && !an) { an = 1; s = i } else if (!an_hier && an) { an = 0; printf "%d:%d ", s, i - s } }
    END { if (an) printf "%d:%d ", s, i + 1 - s }'
}

# The u(t) panel of the start picture at scale k, its corner at (x, y) on the
# screen. Right of the pulse and above the axis only the frame and the dotted
# grid lie there, all along rows and columns: only black and white, no blend.
# Across the panel below the axis every line (the frame's sides, the time
# axis, the grid's dots) is round(k) pixels wide, and down the panel right of
# the pulse the frame's top and bottom are too; the curve there, a 2-pixel
# pen, is round(2k).
scharf() {
  local bild=$1 x=$2 y=$3 k=$4 was=$5
  local dicke kurve geo farben l n run
  dicke=$(awk -v k="$k" 'BEGIN {d = int(k + 0.5); print (d < 1 ? 1 : d)}')
  kurve=$(awk -v k="$k" 'BEGIN {print int(2 * k + 0.5)}')
  geo=$(awk -v x="$x" -v y="$y" -v k="$k" 'BEGIN {printf "%dx%d+%d+%d", 306 * k, 68 * k, x + 160 * k, y + 6 * k}')
  farben=$(convert "$bild" -crop "$geo" +repage -depth 8 -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | sort | tr '\n' ' ')
  [ "$farben" = "#000000 #FFFFFF " ] || fail "$was: colours right of the pulse: $farben (blended or missing)"
  l=$(laeufe "$bild" "$(awk -v x="$x" -v y="$y" -v k="$k" 'BEGIN {printf "%dx1+%d+%d", 470 * k, x, y + 120.5 * k}')" '#000000')
  n=0
  for run in $l; do
    n=$((n + 1))
    [ "${run#*:}" = "$dicke" ] || fail "$was: a line ${run#*:} pixels wide across the panel at ${run%:*}, expected $dicke"
  done
  [ "$n" -ge 3 ] || fail "$was: $n lines across the panel, expected the frame's sides and the axis at least ($l)"
  geo=$(awk -v x="$x" -v y="$y" -v k="$k" 'BEGIN {printf "1x%d+%d+%d", 160 * k, x + 300.5 * k, y}')
  l=$(laeufe "$bild" "$geo" '#000000')
  n=0
  for run in $l; do
    n=$((n + 1))
    [ "${run#*:}" = "$dicke" ] || fail "$was: a line ${run#*:} pixels thick down the panel at ${run%:*}, expected $dicke"
  done
  [ "$n" = 2 ] || fail "$was: $n lines down the panel, expected the frame's top and bottom ($l)"
  l=$(laeufe "$bild" "$geo" '#FF0000')
  [ "$l" = "${l%%:*}:$kurve " ] || fail "$was: the curve down the panel is $l, expected one run of $kurve"
}

# 1: QT_SCALE_FACTOR 1.25 on 1280 x 1024.
if start_fall 1280x1024 f125 QT_SCALE_FACTOR=1.25; then
  read -r x y w h < <(geometrie)
  [ "${w}x$h" = 1271x885 ] || fail "1.25: the client area is ${w}x$h, expected 1271x885"
  xdotool mousemove 0 0; sleep 0.3
  screenshot "$out/aufloesung-f125.png"
  scharf "$out/aufloesung-f125.png" "$x" "$y" 1.25 "1.25"
  if ! { [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 1024 ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ]; }; then
    fail "1.25: the window (${w}x$h at $x,$y) is not wholly on the screen"
  fi
else
  fail "1.25: no window"
fi
stop_fall

# 2: maximised on a 1280 x 720 projector.
if start_fall 1280x720 p720; then
  # openbox maximises on a double click on the title bar.
  read -r x y w h < <(geometrie)
  xdotool mousemove $((x + 300)) $((y - 8)); sleep 0.3
  xdotool click --repeat 2 --delay 80 1; sleep 1.5
  read -r x y w h < <(geometrie)
  xdotool mousemove 0 0; sleep 0.3
  screenshot "$out/aufloesung-p720.png"
  [ "$w" -gt 1017 ] || fail "720: not maximised (${w}x$h at $x,$y)"
  if ! { [ "$y" -ge 0 ] && [ $((y + h)) -le 720 ]; }; then
    fail "720: the window (${w}x$h at $x,$y) reaches past the screen"
  fi
  # "Beenden": its face at the bottom right of the centred row, wholly on the screen.
  rx=$((x + (w - 1017) / 2)); ry=$((y + h - 708))
  got=$(pixel "$out/aufloesung-p720.png" $((rx + 980)) $((ry + 703)))
  [ "$got" != FFFFFF ] || fail "720: no button where the bottom of Beenden belongs ($((rx + 980)),$((ry + 703)))"
  k=$(awk -v w="$w" -v h="$h" 'BEGIN {a = w / 1017; b = (h - 22) / 686; printf "%.6f", (a < b ? a : b)}')
  px=$(awk -v x="$x" -v w="$w" -v k="$k" 'BEGIN {printf "%d", x + int((w - 1017 * k) / 2)}')
  scharf "$out/aufloesung-p720.png" "$px" "$y" "$k" "720 at scale $k"
else
  fail "720: no window"
fi
stop_fall

# 3: full screen (F11) on 1024 x 768.
if start_fall 1024x768 v768; then
  xdotool windowactivate --sync "$id" 2>/dev/null
  sleep 0.3
  xdotool key F11
  sleep 1.5
  read -r x y w h < <(geometrie)
  [ "$x $y $w $h" = "0 0 1024 768" ] || fail "768: full screen is ${w}x$h at $x,$y"
  xdotool mousemove 0 0; sleep 0.3
  screenshot "$out/aufloesung-v768.png"
  k=$(awk 'BEGIN {a = 1024 / 1017; b = (768 - 30) / 686; printf "%.6f", (a < b ? a : b)}')
  px=$(awk -v k="$k" 'BEGIN {printf "%d", int((1024 - 1017 * k) / 2)}')
  scharf "$out/aufloesung-v768.png" "$px" 0 "$k" "768 at scale $k"
else
  fail "768: no window"
fi
stop_fall

if [ "$FAILS" -ne 0 ]; then echo "$FAILS check(s) failed; screenshots in $out"; exit 1; fi
echo "e2e aufloesung: all checks passed"
