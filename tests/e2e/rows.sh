#!/usr/bin/env bash
# The real program in Xvfb: the three step buttons clicked add rows 1 to 3,
# and the fixed frequency axis redraws all four.
set -u
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
programm_starten "$@"

alle_zeilen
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

if [ "$FAILS" -ne 0 ]; then echo "$FAILS check(s) failed; screenshots in $out"; exit 1; fi
echo "e2e rows: all checks passed"
