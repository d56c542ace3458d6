# shellcheck shell=bash
# Helpers for tests that run the real binary in a real X server.
# Usage: source lib.sh; xvfb_start WIDTHxHEIGHT [extra Xvfb args]; ...; (cleanup on exit)

XVFB_PID=""
APP_PID=""

xvfb_start() {
  local geometry=$1; shift
  local fd_file
  fd_file=$(mktemp)
  # -displayfd picks a free display number and tells us which.
  Xvfb -displayfd 3 -screen 0 "${geometry}x24" -noreset -nolisten tcp "$@" 3>"$fd_file" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    [ -s "$fd_file" ] && break
    sleep 0.05
  done
  [ -s "$fd_file" ] || { echo "Xvfb did not start" >&2; return 1; }
  DISPLAY=":$(head -n1 "$fd_file")"
  export DISPLAY
  rm -f "$fd_file"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null || true
}
trap cleanup EXIT

# Waits until a window with this name is mapped; prints its id.
wait_window() {
  local name=$1 id=""
  for _ in $(seq 1 200); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1) && [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

# Screenshot of the whole screen as PNG.
screenshot() {
  local out=$1
  xwd -root -silent | convert xwd:- -depth 8 "png:$out"
}

# Colour of one pixel as RRGGBB.
pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n1 | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#' | tr 'a-f' 'A-F'
}

FAILS=0
expect_pixel() {
  local img=$1 x=$2 y=$3 want=$4 what=$5 got
  got=$(pixel "$img" "$x" "$y")
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: pixel ($x,$y) is $got, expected $want"
    FAILS=$((FAILS + 1))
  fi
}

# Starts the program and waits for its window; it stands at (128,128) on a
# 1280 x 1024 screen without a window manager. Sets APP_PID, ox and oy.
app_start() {
  local bin=$1 log=$2
  "$bin" >"$log" 2>&1 &
  APP_PID=$!
  wait_window WELLENBILD >/dev/null || { echo "FAIL: no window"; exit 1; }
  sleep 0.5
  ox=128; oy=128
}

# The program ($1) on a 1280 x 1024 screen of its own without a window
# manager; its log and the test's files go to the folder $2 (out), made here.
programm_starten() {
  out=$2
  mkdir -p "$out"
  xvfb_start 1280x1024 || exit 1
  app_start "$1" "$out/app.log"
}

# A click at client coordinates. Without a window manager nothing moves the
# pointer off a button; move, wait, click.
klick() {
  xdotool mousemove $((ox + $1)) $((oy + $2))
  sleep 0.15
  xdotool click 1
  sleep 0.3
}

# The three step buttons in turn: rows 1 to 3.
alle_zeilen() {
  klick 510 291   # U1 zeichnen
  klick 510 469   # U2 zeichnen
  klick 510 646   # U3 zeichnen
}

# The main window's id once it shows (empty if it never does). Beyond 96 dpi
# the display check speaks first; its OK lets the window show.
hauptfenster() {
  local id=""
  for _ in $(seq 1 200); do
    id=$(xdotool search --onlyvisible --name Version 2>/dev/null | head -n1) && [ -n "$id" ] && break
    if xdotool search --onlyvisible --name '^WELLENBILD$' >/dev/null 2>&1; then
      sleep 0.3; xdotool key Return
    fi
    sleep 0.05
  done
  echo "$id"
}
