#!/usr/bin/env bash
# "Bild --> BMP" under a real window manager (openbox) that is slow to take the
# question's frame away: openbox runs at the lowest priority, and in every
# second round it is stopped while the question closes. 20 copies, none may
# hold the question. Then one round where the frame stays past the time limit:
# an error box and no file.
set -u
bin=$1; out=$2
mkdir -p "$out"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"

RUNDEN=${RUNDEN:-20}
wd="$out/capture-wm-wd"
rm -rf "$wd"; mkdir -p "$wd"
WM_PID=""
wm_weiter() { [ -n "$WM_PID" ] && kill -CONT "$WM_PID" 2>/dev/null; }
ende() {
  wm_weiter
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
  cleanup
}
trap ende EXIT

# The id of the shown message box (a window named exactly WELLENBILD); empty
# when there is none.
box() { xdotool search --onlyvisible --name '^WELLENBILD$' 2>/dev/null | head -n1; }

# Waits until a message box is shown and has the keyboard focus; prints its id.
box_mit_fokus() {
  local id
  for _ in $(seq 1 600); do
    id=$(box)
    if [ -n "$id" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ]; then echo "$id"; return 0; fi
    sleep 0.05
  done
  return 1
}

box_weg() {
  for _ in $(seq 1 600); do [ -z "$(box)" ] && return 0; sleep 0.05; done
  return 1
}

datei_da() {
  for _ in $(seq 1 600); do [ -e "$1" ] && return 0; sleep 0.05; done
  return 1
}

xvfb_start 1280x1024 || exit 1
command -v openbox >/dev/null || { echo "FAIL: openbox is missing (scripts/setup.sh installs it)"; exit 1; }
# openbox starts at normal priority (niced from the start on this loaded
# machine it once left the window unmapped for minutes) and is lowered to the
# lowest once it manages the window.
openbox --sm-disable >"$out/capture-wm-openbox.log" 2>&1 &
WM_PID=$!
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "FAIL: openbox did not start"; exit 1; }

(cd "$wd" && exec "$bin") >"$out/capture-wm-app.log" 2>&1 &
APP_PID=$!
win=""
for _ in $(seq 1 600); do
  win=$(xdotool search --onlyvisible --name Version 2>/dev/null | head -n1) && [ -n "$win" ] && break
  sleep 0.05
done
[ -n "$win" ] || { echo "FAIL: no window"; exit 1; }
renice -n 19 -p "$WM_PID" >/dev/null
sleep 1
# The client area's corner on the screen; the window manager's frame moved it.
ox=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $4}')
oy=$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $4}')
if [ -z "$ox" ] || [ -z "$oy" ]; then echo "FAIL: no position for window $win"; exit 1; fi
xdotool mousemove $((ox + 845 + 45)) $((oy + 686 + 10))
sleep 0.3
# The picture above the control row, as the window shows it before any copy.
screenshot "$out/capture-wm-vorher.png"
bild="1017x675+$ox+$oy"
convert "$out/capture-wm-vorher.png" -crop "$bild" +repage "png:$out/capture-wm-soll.png"

sauber=0
for runde in $(seq 1 "$RUNDEN"); do
  name=$(printf 'WELLENBILD%02d.BMP' "$runde")
  xdotool click 1
  box_mit_fokus >/dev/null || { echo "FAIL: round $runde: no question"; exit 1; }
  if [ $((runde % 2)) = 0 ]; then
    # The window manager cannot take the frame away: the copy must wait.
    kill -STOP "$WM_PID"
    xdotool key Return
    sleep 0.4
    if [ -e "$wd/$name" ]; then echo "FAIL: round $runde: copied while the frame was still up"; FAILS=$((FAILS + 1)); fi
    kill -CONT "$WM_PID"
  else
    xdotool key Return
  fi
  datei_da "$wd/$name" || { echo "FAIL: round $runde: no $name"; exit 1; }
  box_mit_fokus >/dev/null || { echo "FAIL: round $runde: no report"; exit 1; }
  xdotool key Return
  box_weg || { echo "FAIL: round $runde: the report stayed"; exit 1; }
  convert "$wd/$name" -crop "$bild" +repage -depth 8 "png:$out/capture-wm-ist.png"
  diff=$(compare -metric AE "$out/capture-wm-soll.png" "$out/capture-wm-ist.png" null: 2>&1)
  if [ "$diff" = 0 ]; then
    sauber=$((sauber + 1))
  else
    cp "$out/capture-wm-ist.png" "$out/capture-wm-runde$runde.png"
    echo "FAIL: round $runde: $diff pixels of the picture differ (capture-wm-runde$runde.png)"
    FAILS=$((FAILS + 1))
  fi
done
echo "clean copies: $sauber of $RUNDEN"
convert "$wd/WELLENBILD02.BMP" -depth 8 "png:$out/capture-wm-bmp.png"

# The frame stays longer than the copy waits: an error, and no file.
name=$(printf 'WELLENBILD%02d.BMP' $((RUNDEN + 1)))
xdotool click 1
box_mit_fokus >/dev/null || { echo "FAIL: no question for the time limit"; exit 1; }
kill -STOP "$WM_PID"
xdotool key Return
sleep 4
kill -CONT "$WM_PID"
box_mit_fokus >/dev/null || { echo "FAIL: no error box after the time limit"; exit 1; }
import -window root -depth 8 "$out/capture-wm-grenze.png"
xdotool key Return
box_weg || { echo "FAIL: the error box stayed"; exit 1; }
if [ -e "$wd/$name" ]; then echo "FAIL: $name was stored although the question stayed"; FAILS=$((FAILS + 1)); fi

if [ "$FAILS" -ne 0 ]; then echo "$FAILS check(s) failed; pictures in $out"; exit 1; fi
echo "e2e capture_wm: all checks passed"
