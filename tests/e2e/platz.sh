#!/usr/bin/env bash
# The window under a real window manager (openbox) where it once opened partly
# above the screen or with its control row cut: every place its frame takes
# while it shows (the display server's own events, from before the start)
# lies on the screen, and it ends at its place. Narrower than the control row
# the row wraps: "Invertieren" and "Beenden" are clicked where they are and
# do their work.
set -u
bin=$1; out=$2
mkdir -p "$out"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox missing (scripts/setup.sh installs it)"; exit 0; }

fail() { echo "FAIL: $1"; FAILS=$((FAILS + 1)); }

WM_PID=""; XEV_PID=""
stop_fall() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  [ -n "$XEV_PID" ] && kill "$XEV_PID" 2>/dev/null
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  APP_PID=""; XEV_PID=""; WM_PID=""; XVFB_PID=""
}
trap stop_fall EXIT

# The places a window of the root takes while mapped, "x y w h" a line, from
# xev's report of the root's children.
orte() {
  awk -v RS= -v ziel="$2" '
    { gsub(/\n/, " ") }
    /^ConfigureNotify/ && match($0, /event 0x[0-9a-f]+, window 0x[0-9a-f]+, \(-?[0-9]+,-?[0-9]+\), width [0-9]+, height [0-9]+/) {
      split(substr($0, RSTART, RLENGTH), t, /[ ,()]+/)
      if (t[4] != ziel) next
      ort = t[5] " " t[6] " " t[8] " " t[10]
      if (gezeigt) print ort
    }
    /^MapNotify/ && match($0, /event 0x[0-9a-f]+, window 0x[0-9a-f]+/) {
      split(substr($0, RSTART, RLENGTH), t, /[ ,]+/)
      if (t[4] == ziel) { gezeigt = 1; if (ort != "") print ort }
    }' "$1"
}

# name  screen  QT_SCALE_FACTOR  where the frame ends: "tabelle X Y" (its
# place by the centring formula) or "oben" (shrunk to the screen's height,
# at its top, centred across)
FAELLE="
f175   1920x1080  1.75  oben
s1280  1280x800   -     tabelle 128 16
f125   1280x720   1.25  oben
k800   800x600    -     oben
k1366  1366x768   1.5   oben
k1280  1280x800   1.5   oben
"

# The control row's pieces in the units of its table (a panel with its
# control: u(t), fs, N, |U(f)|, f-Achse; then the three buttons), wrapped at
# width w as the window wraps them; prints "x y" of the centre of piece i
# (0-based) in a client area of w x h, and the number of lines.
stueck_mitte() {
  awk -v w="$1" -v h="$2" -v i="$3" 'BEGIN {
    n = split("0:220 220:324 324:414 414:565 567:745 755:835 845:935 945:1015", s, " ")
    z = 0; start = -1
    for (k = 1; k <= n; k++) {
      split(s[k], p, ":"); l[k] = p[1]; r[k] = p[2]
      if (start < 0 || r[k] - start > w) { z++; start = l[k] }
      zeile[k] = z; anfang[z] = start; breite[z] = r[k] - start
    }
    block = 0; for (k = 1; k <= z; k++) if (breite[k] > block) block = breite[k]
    links = int((w - block) / 2); if (links < 0) links = 0
    k = i + 1
    # Buttons: 21 high, 8 below the line top.
    printf "%d %d %d\n", links + l[k] - anfang[zeile[k]] + (r[k] - l[k]) / 2, h - (z - zeile[k] + 1) * 30 + 8 + 10, z
  }'
}

while read -r name screen faktor ende ex ey; do
  [ -z "$name" ] && continue
  sw=${screen%x*}; sh=${screen#*x}
  xvfb_start "$screen" || { fail "$name: Xvfb did not start"; continue; }
  openbox >"$out/platz-$name-openbox.log" 2>&1 &
  WM_PID=$!
  sleep 1
  xev -root -event substructure >"$out/platz-$name-xev.log" 2>&1 &
  XEV_PID=$!
  sleep 0.3
  if [ "$faktor" != - ]; then
    QT_SCALE_FACTOR=$faktor "$bin" >"$out/platz-$name.log" 2>&1 &
  else
    "$bin" >"$out/platz-$name.log" 2>&1 &
  fi
  APP_PID=$!
  id=$(hauptfenster)
  if [ -z "$id" ]; then fail "$name: no window"; stop_fall; continue; fi
  sleep 1.5
  kill "$XEV_PID" 2>/dev/null; wait "$XEV_PID" 2>/dev/null; XEV_PID=""
  rahmen=$(xwininfo -id "$id" -tree | awk '/Parent window id/ {print $4}')
  orte "$out/platz-$name-xev.log" "$rahmen" >"$out/platz-$name-orte.txt"
  [ -s "$out/platz-$name-orte.txt" ] || fail "$name: no place of the frame ($rahmen) in the display server's report"
  while read -r x y w h; do
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt "$sw" ] || [ $((y + h)) -gt "$sh" ]; then
      fail "$name: the frame showed at ${w}x$h+$x+$y, not wholly on the $screen screen"
    fi
  done <"$out/platz-$name-orte.txt"
  read -r x y w h < <(tail -n1 "$out/platz-$name-orte.txt")
  if [ "$ende" = tabelle ]; then
    [ "$x,$y" = "$ex,$ey" ] || fail "$name: the frame ends at ($x, $y), its place is ($ex, $ey)"
  else
    # At a fractional scale a few pixels go to the rounding.
    if [ "$y" -gt 2 ] || [ $((y + h)) -lt $((sh - 6)) ] || [ $((x - (sw - x - w))) -gt 6 ] || [ $(((sw - x - w) - x)) -gt 6 ]; then
      fail "$name: the frame ends at ${w}x$h+$x+$y, not at the top of the screen, its height, centred"
    fi
  fi
  xdotool mousemove 0 0; sleep 0.3
  screenshot "$out/platz-$name.png"

  # Narrower than the row: its two buttons where the wrapped row has them.
  if [ "${name#k}" != "$name" ]; then
    read -r cx cy cw ch < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                                                      /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    r=$([ "$faktor" = - ] && echo 1 || echo "$faktor")
    lw=$(awk -v w="$cw" -v r="$r" 'BEGIN {printf "%d", w / r + 0.5}')
    lh=$(awk -v h="$ch" -v r="$r" 'BEGIN {printf "%d", h / r + 0.5}')
    [ "$lw" -lt 1015 ] || fail "$name: the client area is $lw units wide: the row need not wrap"
    klick_bei() {
      local mx my
      read -r mx my _ < <(stueck_mitte "$lw" "$lh" "$1")
      xdotool mousemove "$(awk -v c="$cx" -v m="$mx" -v r="$r" 'BEGIN {printf "%d", c + m * r}')" \
                        "$(awk -v c="$cy" -v m="$my" -v r="$r" 'BEGIN {printf "%d", c + m * r}')"
      sleep 0.3; xdotool click 1; sleep 0.6
    }
    # "Invertieren": the picture's ground turns black (inside the u(t) panel).
    klick_bei 5
    xdotool mousemove 0 0; sleep 0.3
    screenshot "$out/platz-$name-invertiert.png"
    # The picture's scale: the narrower of the width and the room above the
    # wrapped row, its radio groups in the top line.
    zeilen=$(stueck_mitte "$lw" "$lh" 0 | awk '{print $3}')
    k=$(awk -v w="$lw" -v h="$lh" -v n="$zeilen" 'BEGIN {a = w / 1017; b = (h - 30 * n) / 686; printf "%.6f", (a < b ? a : b)}')
    # Right of the pulse, below the centre line, inside the u(t) panel.
    gx=$(awk -v c="$cx" -v r="$r" -v w="$lw" -v k="$k" 'BEGIN {printf "%d", c + ((w - 1017 * k) / 2 + 300 * k) * r}')
    gy=$(awk -v c="$cy" -v r="$r" -v k="$k" 'BEGIN {printf "%d", c + 130 * k * r}')
    got=$(pixel "$out/platz-$name-invertiert.png" "$gx" "$gy")
    [ "$got" = 000000 ] || fail "$name: after a click on Invertieren the picture's ground at ($gx, $gy) is $got"
    # "Beenden": the program ends.
    klick_bei 7
    for _ in $(seq 1 40); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$APP_PID" 2>/dev/null; then fail "$name: a click on Beenden did not end the program"; fi
  fi
  stop_fall
done <<<"$FAELLE"

if [ "$FAILS" -ne 0 ]; then echo "$FAILS check(s) failed; screenshots in $out"; exit 1; fi
echo "e2e platz: all checks passed"
