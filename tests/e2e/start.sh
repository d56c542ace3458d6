#!/usr/bin/env bash
# The real program in Xvfb (no window manager): it opens at the centred place,
# draws row 0 at once, and without a display it fails with one line. A scale
# factor it cannot use is left out with a line naming it: the window opens at
# its normal size (such a factor once left a process without a visible window).
set -u
bin=$1; out=$2
mkdir -p "$out"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"

# No display at all: one line on stderr naming it, non-zero exit, no trace.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin" 2>&1 >/dev/null); rc=$?
lines=$(printf '%s\n' "$err" | grep -c .)
if [ $rc -eq 0 ] || [ "$lines" -ne 1 ] || ! printf '%s' "$err" | grep -qi display; then
  echo "FAIL: without a display: rc=$rc, stderr: $err"; FAILS=$((FAILS + 1))
fi
# A display that cannot be opened: the same.
err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 "$bin" 2>&1 >/dev/null); rc=$?
lines=$(printf '%s\n' "$err" | grep -c .)
if [ $rc -eq 0 ] || [ "$lines" -ne 1 ] || ! printf '%s' "$err" | grep -q ':987'; then
  echo "FAIL: unreachable display: rc=$rc, stderr: $err"; FAILS=$((FAILS + 1))
fi

programm_starten "$bin" "$out"
screenshot "$out/start.png"

# 1280 x 1024 centres the outer window at (128, 128); without a window manager
# there is no frame, so the client area starts there.
ox=128; oy=128
expect_pixel "$out/start.png" $((ox + 4)) $((oy + 5)) 000000 "frame corner of row 0"
expect_pixel "$out/start.png" $((ox + 464)) $((oy + 155)) 000000 "frame corner of row 0, bottom right"
expect_pixel "$out/start.png" $((ox + 465)) $((oy + 156)) FFFFFF "outside the frame"
expect_pixel "$out/start.png" $((ox + 100)) $((oy + 12)) FF0000 "rectangle pulse at 0.9 V (y = 80 - 68)"
expect_pixel "$out/start.png" $((ox + 20)) $((oy + 80)) FF0000 "curve on the centre line before t = 0"
expect_pixel "$out/start.png" $((ox + 54)) $((oy + 120)) 000000 "amplitude axis"
expect_pixel "$out/start.png" $((ox + 555)) $((oy + 5)) 000000 "spectrum frame of row 0"
expect_pixel "$out/start.png" $((ox + 300)) $((oy + 252)) FFFFFF "row 1 not drawn yet"

kill "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""

for faktor in 0 -1 nan 1e9; do
  QT_SCALE_FACTOR=$faktor "$bin" >"$out/faktor.log" 2>&1 &
  APP_PID=$!
  id=$(wait_window Version) || id=""
  if [ -z "$id" ]; then
    echo "FAIL: QT_SCALE_FACTOR=$faktor: no window"; FAILS=$((FAILS + 1))
  else
    groesse=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$groesse" = 1017x708 ] || { echo "FAIL: QT_SCALE_FACTOR=$faktor: window $groesse"; FAILS=$((FAILS + 1)); }
  fi
  grep -q "QT_SCALE_FACTOR=$faktor ignored" "$out/faktor.log" ||
    { echo "FAIL: QT_SCALE_FACTOR=$faktor: no line naming it: $(cat "$out/faktor.log")"; FAILS=$((FAILS + 1)); }
  kill "$APP_PID"; wait "$APP_PID" 2>/dev/null; APP_PID=""
done

if [ "$FAILS" -ne 0 ]; then echo "$FAILS check(s) failed; screenshot in $out/start.png"; exit 1; fi
echo "e2e start: all checks passed"
