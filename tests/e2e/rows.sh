#!/usr/bin/env bash
# The real program in Xvfb: the three step buttons clicked add rows 1 to 3,
# and the fixed frequency axis redraws all four.
set -u
bin=$1; out=$2
mkdir -p "$out"
. "$(dirname "$0")/lib.sh"

xvfb_start 1280x1024 || exit 1
"$bin" >"$out/app.log" 2>&1 &
APP_PID=$!
wait_window WELLENBILD >/dev/null || { echo "FAIL: no window"; exit 1; }
sleep 0.5
ox=128; oy=128

# Without a window manager nothing moves the pointer off a button; move, wait, click.
klick() {
  xdotool mousemove $((ox + $1)) $((oy + $2))
  sleep 0.15
  xdotool click 1
  sleep 0.3
}
klick 510 291   # U1 zeichnen
klick 510 469   # U2 zeichnen
klick 510 646   # U3 zeichnen
sleep 0.3
screenshot "$out/rows-variabel.png"

for y in 177 355 532; do
  expect_pixel "$out/rows-variabel.png" $((ox + 4)) $((oy + y)) 000000 "time frame top at y $y"
done
for y in 169 339 507; do
  expect_pixel "$out/rows-variabel.png" $((ox + 555)) $((oy + y)) 000000 "spectrum frame top at y $y"
done
expect_pixel "$out/rows-variabel.png" $((ox + 1000)) $((oy + 653)) 000000 "frequency axis of row 3"
# No step button is left.
expect_pixel "$out/rows-variabel.png" $((ox + 476)) $((oy + 636)) FFFFFF "U3 zeichnen gone"

klick 700 692   # f-Achse: fest
screenshot "$out/rows-fest.png"
expect_pixel "$out/rows-fest.png" $((ox + 4)) $((oy + 532)) 000000 "row 3 still shown"
if cmp -s "$out/rows-variabel.png" "$out/rows-fest.png"; then
  echo "FAIL: the fixed axis did not change the picture"; FAILS=$((FAILS + 1))
fi

if [ $FAILS -ne 0 ]; then echo "$FAILS check(s) failed; screenshots in $out"; exit 1; fi
echo "e2e rows: all checks passed"
