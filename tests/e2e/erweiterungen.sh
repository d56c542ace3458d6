#!/usr/bin/env bash
# The real program in Xvfb: F2 opens the second control row; a window, a DFT
# length and a tone set there give the export tool's picture for the same
# settings, and the pointer on a panel shows its values over the picture.
# Arguments: the program, the output folder, the export tool.
set -u
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"
export_tool=$3
programm_starten "$1" "$2"

# The picture above the control row, as the window shows it.
bild() {
  screenshot "$out/erw-schirm.png"
  convert "$out/erw-schirm.png" -crop "1017x678+$ox+$oy" +repage "$1"
}
unterschiede() {
  compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}
hoehe() {
  xwininfo -id "$(xdotool search --onlyvisible --name Version | head -n1)" | awk '/Height:/{print $2}'
}

alle_zeilen
klick 527 693   # | U(f) | : in dB
bild "$out/erw-vorher.png"
[ "$(hoehe)" = 708 ] || { echo "FAIL: the window is $(hoehe) px high at start, not 708"; FAILS=$((FAILS + 1)); }

xdotool key F2
sleep 0.5
[ "$(hoehe)" = 738 ] || { echo "FAIL: with the second row the window is $(hoehe) px high, not 738"; FAILS=$((FAILS + 1)); }

klick 94 727    # Fenster : the list, open
xdotool key Down Return
sleep 0.3
klick 205 727   # M = : the list, open
xdotool key Down Down Down Down Down Down Down Return
sleep 0.3
klick 320 727   # f0/kHz= : the number field
xdotool key ctrl+a
xdotool type --delay 30 164.0625
xdotool key Return
sleep 0.5
# The pointer off the picture, on the free end of the second row.
xdotool mousemove $((ox + 900)) $((oy + 727))
sleep 0.3
bild "$out/erw-nachher.png"

"$export_tool" --signal 18 --ton 164.0625 --window hann --dft 512 --rows 3 --scale db -o "$out/erw-export.png" ||
  { echo "FAIL: the export tool"; FAILS=$((FAILS + 1)); }
convert "$out/erw-export.png" -crop 1017x678+0+0 +repage "$out/erw-export-oben.png"
n=$(unterschiede "$out/erw-nachher.png" "$out/erw-export-oben.png")
[ "$n" = 0 ] || { echo "FAIL: $n pixels differ from wellenbild-export's picture"; FAILS=$((FAILS + 1)); }
n=$(unterschiede "$out/erw-vorher.png" "$out/erw-nachher.png")
[ "$n" != 0 ] || { echo "FAIL: the picture did not change"; FAILS=$((FAILS + 1)); }

# The pointer on row 3's lines: a reading near it, over the picture only.
xdotool mousemove $((ox + 790)) $((oy + 600))
sleep 0.5
bild "$out/erw-ablesung.png"
convert "$out/erw-ablesung.png" -crop 240x80+770+540 +repage "$out/erw-ablesung-teil.png"
convert "$out/erw-export-oben.png" -crop 240x80+770+540 +repage "$out/erw-export-teil.png"
n=$(unterschiede "$out/erw-ablesung-teil.png" "$out/erw-export-teil.png")
[ "${n:-0}" -gt 200 ] || { echo "FAIL: no reading beside the pointer ($n pixels changed)"; FAILS=$((FAILS + 1)); }
xdotool mousemove $((ox + 900)) $((oy + 727))
sleep 0.3
bild "$out/erw-weg.png"
n=$(unterschiede "$out/erw-weg.png" "$out/erw-export-oben.png")
[ "$n" = 0 ] || { echo "FAIL: the reading stayed after the pointer left ($n pixels)"; FAILS=$((FAILS + 1)); }

# F2 again: the row closes and the window is as high as at start.
xdotool key F2
sleep 0.5
[ "$(hoehe)" = 708 ] || { echo "FAIL: closed, the window is $(hoehe) px high, not 708"; FAILS=$((FAILS + 1)); }

if [ "$FAILS" -ne 0 ]; then echo "$FAILS check(s) failed; screenshots in $out"; exit 1; fi
echo "e2e erweiterungen: all checks passed"
