#!/usr/bin/env bash
# The real program in Xvfb on displays it was not laid out for: the display
# check's message box is the first window to appear, and the main window shows
# only after it is answered. The screenshots show the texts; each text ends
# inside its box (the toolkit's box once cut the longest line).
#   none: 1024 x 768 at 96 dpi;  A: 800 x 600 at 96 dpi;
#   B: 800 x 600 at 120 dpi;     C: 1280 x 1024 at 120 dpi;
#   D: 1366 x 768 at QT_SCALE_FACTOR 1.25, E: 1920 x 1080 at 1.75,
#   F: 1920 x 1080 at Xft.dpi 120 and QT_SCALE_FACTOR 1.5.
set -u
bin=$1; out=$2
mkdir -p "$out"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"

fall() {
  local name=$1 geometry=$2 dpi=$3 faktor=${4:-} ids
  xvfb_start "$geometry" || { echo "FAIL: $name: Xvfb did not start"; FAILS=$((FAILS + 1)); return; }
  # The desktop's dpi, as a desktop sets it; Xvfb keeps it (-noreset).
  [ "$dpi" != 96 ] && echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
  if [ -n "$faktor" ]; then
    QT_SCALE_FACTOR=$faktor "$bin" >"$out/anzeige-$name.log" 2>&1 &
  else
    "$bin" >"$out/anzeige-$name.log" 2>&1 &
  fi
  APP_PID=$!
  ids=""
  for _ in $(seq 1 200); do
    ids=$(xdotool search --onlyvisible --name WELLENBILD 2>/dev/null) && [ -n "$ids" ] && break
    sleep 0.05
  done
  if [ -z "$ids" ] || [ "$(printf '%s\n' "$ids" | wc -l)" -ne 1 ] ||
     [ "$(xdotool getwindowname "$ids")" != WELLENBILD ]; then
    echo "FAIL: $name: the first window is not the message box alone: $ids"; FAILS=$((FAILS + 1))
  else
    sleep 0.5
    if xdotool search --onlyvisible --name Version >/dev/null 2>&1; then
      echo "FAIL: $name: the main window shows beside the message"; FAILS=$((FAILS + 1))
    fi
    import -window root -depth 8 "$out/anzeige-$name.png"
    # The box's content ends a margin before its right edge.
    local bx by bw bh ink ink_x rand
    read -r bx by bw bh < <(xwininfo -id "$ids" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                                                     /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    # WxH+X+Y of what differs from the box's ground.
    ink=$(convert "$out/anzeige-$name.png" -crop "${bw}x$bh+$bx+$by" +repage -fuzz 20% -format '%@' info:)
    ink_x=${ink#*+}; ink_x=${ink_x%%+*}
    rand=$(( bw - ink_x - ${ink%%x*} ))
    [ "$rand" -ge 6 ] || { echo "FAIL: $name: the text reaches the box's right edge (${rand} px left): cut"; FAILS=$((FAILS + 1)); }
    xdotool key Return
    wait_window Version >/dev/null || { echo "FAIL: $name: no main window after the message"; FAILS=$((FAILS + 1)); }
    if xdotool search --onlyvisible --name '^WELLENBILD$' >/dev/null 2>&1; then
      echo "FAIL: $name: the message is still shown"; FAILS=$((FAILS + 1))
    fi
  fi
  kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; APP_PID=""
  kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; XVFB_PID=""
}

# 1024 x 768 at 96 dpi is enough: the main window comes first, no message.
ohne() {
  xvfb_start 1024x768 || { echo "FAIL: Xvfb did not start"; FAILS=$((FAILS + 1)); return; }
  "$bin" >"$out/anzeige-ohne.log" 2>&1 &
  APP_PID=$!
  wait_window Version >/dev/null || { echo "FAIL: 1024 x 768: no main window"; FAILS=$((FAILS + 1)); }
  if xdotool search --onlyvisible --name '^WELLENBILD$' >/dev/null 2>&1; then
    echo "FAIL: 1024 x 768: a message at start"; FAILS=$((FAILS + 1))
  fi
  kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; APP_PID=""
  kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; XVFB_PID=""
}

ohne
fall A 800x600 96
fall B 800x600 120
fall C 1280x1024 120
fall D 1366x768 96 1.25
fall E 1920x1080 96 1.75
fall F 1920x1080 120 1.5

if [ "$FAILS" -ne 0 ]; then echo "$FAILS check(s) failed; screenshots in $out"; exit 1; fi
echo "e2e display check: all checks passed"
