#!/usr/bin/env bash
# The real program in Xvfb: "Invertieren" with all four rows shown turns the
# picture and the radio groups light-on-black, and a second click back.
set -u
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
programm_starten "$@"

alle_zeilen
klick 795 696   # Invertieren
xdotool mousemove 5 5; sleep 0.3
screenshot "$out/inversion-schwarz.png"

# scheme: background, frames and grid, curves; radio groups' background
pruefen() {
  local img=$1 hg=$2 text=$3 kurve=$4 was=$5
  expect_pixel "$img" $((ox + 465)) $((oy + 156)) "$hg" "$was: background"
  expect_pixel "$img" $((ox + 4)) $((oy + 5)) "$text" "$was: frame of row 0"
  expect_pixel "$img" $((ox + 4)) $((oy + 532)) "$text" "$was: frame of row 3"
  expect_pixel "$img" $((ox + 100)) $((oy + 12)) "$kurve" "$was: curve of row 0"
  expect_pixel "$img" $((ox + 254)) $((oy + 32)) "$text" "$was: grid dot"
  expect_pixel "$img" $((ox + 254)) $((oy + 33)) "$hg" "$was: grid gap"
  expect_pixel "$img" $((ox + 1000)) $((oy + 653)) "$text" "$was: frequency axis of row 3"
  expect_pixel "$img" $((ox + 560)) $((oy + 682)) "$hg" "$was: inside RGlinear"
  expect_pixel "$img" $((ox + 740)) $((oy + 682)) "$hg" "$was: inside RGf"
  # behind the items' labels, not only around them
  expect_pixel "$img" $((ox + 493)) $((oy + 686)) "$hg" "$was: behind \"linear\""
  expect_pixel "$img" $((ox + 654)) $((oy + 686)) "$hg" "$was: behind \"variabel\""
}
pruefen "$out/inversion-schwarz.png" 000000 FFFFFF FFFF00 "black scheme"
# The buttons keep their own colour.
expect_pixel "$out/inversion-schwarz.png" $((ox + 760)) $((oy + 690)) EFEFEF "black scheme: Invertieren keeps its colour"

klick 795 696   # Invertieren again
xdotool mousemove 5 5; sleep 0.3
screenshot "$out/inversion-weiss.png"
pruefen "$out/inversion-weiss.png" FFFFFF 000000 FF0000 "white scheme"

if [ "$FAILS" -ne 0 ]; then echo "$FAILS check(s) failed; screenshots in $out"; exit 1; fi
echo "e2e inversion: all checks passed"
