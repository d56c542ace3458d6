#!/usr/bin/env bash
# The real program in Xvfb: a right click on the picture opens its menu, and
# "Von vorn" from it takes the picture back to row 0 with "U1 zeichnen".
set -u
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
programm_starten "$@"

alle_zeilen
sleep 0.3
screenshot "$out/menue-vorher.png"
expect_pixel "$out/menue-vorher.png" $((ox + 4)) $((oy + 177)) 000000 "row 1 shown"

# Right click into the empty middle of row 0's time panel.
xdotool mousemove $((ox + 300)) $((oy + 60))
sleep 0.15
xdotool click 3
sleep 0.5
screenshot "$out/menue-offen.png"
# The root image of Xvfb shows the new popup black (so does an open list or
# a dialog), while the popup's own window holds its pixels: take that window
# and lay it over the screenshot where it stands.
menu_id=$(xwininfo -root -tree | awk '/"wellenbild": \("wellenbild"/ && $0 !~ / 1x1\+/ {print $1}' | head -n1)
if [ -z "$menu_id" ]; then
  echo "FAIL: no menu window"; FAILS=$((FAILS + 1))
else
  mx=$(xwininfo -id "$menu_id" | awk '/Absolute upper-left X/{print $4}')
  my=$(xwininfo -id "$menu_id" | awk '/Absolute upper-left Y/{print $4}')
  xwd -id "$menu_id" -silent | convert xwd:- -depth 8 "png:$out/menue-fenster.png"
  convert "$out/menue-offen.png" "$out/menue-fenster.png" -geometry "+$mx+$my" -composite "$out/menue-offen.png"
  # It opens at the pointer, and holds text: more than one colour.
  if [ $((mx - ox - 300)) -lt 0 ] || [ $((mx - ox - 300)) -gt 4 ] || [ $((my - oy - 60)) -lt 0 ] || [ $((my - oy - 60)) -gt 4 ]; then
    echo "FAIL: menu at ($mx,$my), not at the pointer"; FAILS=$((FAILS + 1))
  fi
  if [ "$(convert "$out/menue-fenster.png" -format '%k' info:)" -lt 2 ]; then
    echo "FAIL: the menu is one colour"; FAILS=$((FAILS + 1))
  fi
fi

# Its last entry, "Von vorn", from the keyboard.
xdotool key Up
sleep 0.15
xdotool key Return
sleep 0.5
screenshot "$out/menue-von-vorn.png"
expect_pixel "$out/menue-von-vorn.png" $((ox + 4)) $((oy + 177)) FFFFFF "row 1 gone"
expect_pixel "$out/menue-von-vorn.png" $((ox + 4)) $((oy + 532)) FFFFFF "row 3 gone"
if [ "$(pixel "$out/menue-von-vorn.png" $((ox + 330)) $((oy + 70)))" != "$(pixel "$out/menue-vorher.png" $((ox + 330)) $((oy + 70)))" ]; then
  echo "FAIL: the menu did not close"; FAILS=$((FAILS + 1))
fi
# "U1 zeichnen" is back, and pressing it shows row 1 again.
klick 510 291
screenshot "$out/menue-u1.png"
expect_pixel "$out/menue-u1.png" $((ox + 4)) $((oy + 177)) 000000 "row 1 shown again"

if [ "$FAILS" -ne 0 ]; then echo "$FAILS check(s) failed; screenshots in $out"; exit 1; fi
echo "e2e menue: all checks passed"
