#!/usr/bin/env bash
# The view for projectors under a real window manager (openbox) on a
# 1920 x 1080 screen: F11 makes the window full screen, the picture grows to
# fill it above the control row and the step buttons stay where they belong;
# F11 again gives back the normal size.
set -u
bin=$1; out=$2
mkdir -p "$out"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null || { echo "SKIP: openbox missing (scripts/setup.sh installs it)"; exit 0; }

xvfb_start 1920x1080 || exit 1
openbox >"$out/openbox.log" 2>&1 &
WM_PID=$!
trap '[ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null; cleanup' EXIT
sleep 1
"$bin" >"$out/projektor-app.log" 2>&1 &
APP_PID=$!
id=$(wait_window WELLENBILD) || { echo "FAIL: no window"; exit 1; }
sleep 1

# Corner and size of the client area, from the server.
geometrie() {
  local info
  info=$(xwininfo -id "$id")
  echo "$(echo "$info" | awk '/Absolute upper-left X/{print $4}') $(echo "$info" | awk '/Absolute upper-left Y/{print $4}')" \
       "$(echo "$info" | awk '/Width:/{print $2}') $(echo "$info" | awk '/Height:/{print $2}')"
}

read -r x y w h < <(geometrie)
[ "${w}x$h" = 1017x708 ] || { echo "FAIL: normal size is ${w}x${h}"; FAILS=$((FAILS + 1)); }
screenshot "$out/projektor-normal.png"

xdotool windowactivate --sync "$id" 2>/dev/null
sleep 0.3
xdotool key F11
sleep 1.5
read -r x y w h < <(geometrie)
[ "$x $y $w $h" = "0 0 1920 1080" ] || { echo "FAIL: full screen is at $x,$y size ${w}x${h}"; FAILS=$((FAILS + 1)); }
screenshot "$out/projektor-vollbild.png"
# Scale min(1920/1017, 1050/686) = 1.5306, the picture centred: left edge 181.
# The top line of the u(t) frame (y 5) covers pixel row 8 wholly.
expect_pixel "$out/projektor-vollbild.png" 334 8 000000 "frame of u(t), grown"
# Below the frame, inside the panel: background.
expect_pixel "$out/projektor-vollbild.png" 334 40 FFFFFF "inside the u(t) panel"
# Left of the picture: window colour, no stray pixels of the normal view.
expect_pixel "$out/projektor-vollbild.png" 90 500 FFFFFF "margin beside the picture"
# The control row at the bottom, centred: "Beenden" at 945+451, 686+372.
got=$(pixel "$out/projektor-vollbild.png" 1398 1060)
[ "$got" != FFFFFF ] || { echo "FAIL: no button where Beenden belongs"; FAILS=$((FAILS + 1)); }

# The step buttons at their spots of the grown picture: all four rows.
for yb in 446 719 990; do
  xdotool mousemove 962 "$yb"; sleep 0.2; xdotool click 1; sleep 0.5
done
screenshot "$out/projektor-vollbild-zeilen.png"
# The top line of the u3(t) frame (y 532) lies across pixel rows 814 and 815.
got=$(pixel "$out/projektor-vollbild-zeilen.png" 334 815)
[ "$((16#${got:0:2}))" -lt 128 ] || { echo "FAIL: no u3(t) frame at row 815 ($got)"; FAILS=$((FAILS + 1)); }

xdotool key F11
sleep 1.5
read -r x y w h < <(geometrie)
[ "${w}x$h" = 1017x708 ] || { echo "FAIL: back from full screen the size is ${w}x${h}"; FAILS=$((FAILS + 1)); }
screenshot "$out/projektor-zurueck.png"
# Back at the normal size, the canvas's own pixels: row 3's frame where it
# always is.
expect_pixel "$out/projektor-zurueck.png" $((x + 4)) $((y + 532)) 000000 "row 3 at the normal size"
expect_pixel "$out/projektor-zurueck.png" $((x + 4)) $((y + 5)) 000000 "row 0 at the normal size"

if [ "$FAILS" -ne 0 ]; then echo "$FAILS check(s) failed; screenshots in $out"; exit 1; fi
echo "e2e projektor: all checks passed"
