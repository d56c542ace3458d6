#!/usr/bin/env bash
# The real program in Xvfb on displays it was not laid out for: the display
# check's message box is the first window to appear, and the main window shows
# only after it is answered. The screenshots show the texts.
#   none: 1024 x 768 at 96 dpi;  A: 800 x 600 at 96 dpi;
#   B: 800 x 600 at 120 dpi;     C: 1280 x 1024 at 120 dpi.
set -u
bin=$1; out=$2
mkdir -p "$out"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"

fall() {
  local name=$1 geometry=$2 dpi=$3 ids
  xvfb_start "$geometry" || { echo "FAIL: $name: Xvfb did not start"; FAILS=$((FAILS + 1)); return; }
  # The desktop's dpi, as a desktop sets it; Xvfb keeps it (-noreset).
  [ "$dpi" != 96 ] && echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
  "$bin" >"$out/anzeige-$name.log" 2>&1 &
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

if [ "$FAILS" -ne 0 ]; then echo "$FAILS check(s) failed; screenshots in $out"; exit 1; fi
echo "e2e display check: all checks passed"
