#!/usr/bin/env bash
# The real program in Xvfb at 1920 x 1080: "Bild --> BMP" answered No stores
# nothing; answered Yes it stores the whole screen as WELLENBILD01.BMP, and the
# window's part of it is what the program drew, without the question's traces.
set -u
bin=$1; out=$2
mkdir -p "$out"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"

# A fresh working directory for the program.
wd="$out/capture-wd"
rm -rf "$wd"; mkdir -p "$wd"

# Waits until a message box (a window named exactly WELLENBILD) is shown ($1 = 1)
# or gone ($1 = 0).
dialog() {
  for _ in $(seq 1 100); do
    if xdotool search --onlyvisible --name '^WELLENBILD$' >/dev/null 2>&1; then
      [ "$1" = 1 ] && return 0
    else
      [ "$1" = 0 ] && return 0
    fi
    sleep 0.05
  done
  return 1
}

xvfb_start 1920x1080 || exit 1
(cd "$wd" && exec "$bin") >"$out/capture-app.log" 2>&1 &
APP_PID=$!
wait_window Version >/dev/null || { echo "FAIL: no window"; exit 1; }
sleep 0.5
# 1920 x 1080 places the window at (448, 156); without a window manager the
# client area starts there. The pointer rests on "Bild --> BMP" throughout.
ox=448; oy=156
xdotool mousemove $((ox + 845 + 45)) $((oy + 686 + 10))
sleep 0.3
screenshot "$out/capture-vorher.png"

# No: nothing at all.
xdotool click 1
dialog 1 || { echo "FAIL: no question after the click"; exit 1; }
xdotool key Escape
dialog 0 || { echo "FAIL: the question stayed after No"; exit 1; }
sleep 0.5
if xdotool search --onlyvisible --name '^WELLENBILD$' >/dev/null 2>&1; then
  echo "FAIL: a dialog after No"; FAILS=$((FAILS + 1))
fi
if [ -n "$(ls -A "$wd")" ]; then echo "FAIL: No left files: $(ls -A "$wd")"; FAILS=$((FAILS + 1)); fi

# Yes: the file, then the success box.
xdotool click 1
dialog 1 || { echo "FAIL: no question after the click"; exit 1; }
sleep 0.2
import -window root -depth 8 "$out/capture-frage.png"
xdotool key Return
bmp="$wd/WELLENBILD01.BMP"
for _ in $(seq 1 100); do [ -e "$bmp" ] && break; sleep 0.05; done
dialog 1 || { echo "FAIL: no report after Yes"; exit 1; }
sleep 0.2
import -window root -depth 8 "$out/capture-erfolg.png"
xdotool key Return
dialog 0 || { echo "FAIL: the report stayed"; exit 1; }

if [ "$(ls -A "$wd")" != "WELLENBILD01.BMP" ]; then
  echo "FAIL: working directory holds: $(find "$wd" -mindepth 1 -maxdepth 1 -printf '%f ')"; FAILS=$((FAILS + 1))
fi
if [ -f "$bmp" ]; then
  got=$(identify -format '%m %w %h' "$bmp" 2>&1)
  # ImageMagick names the Windows 3 format BMP3.
  case "$got" in "BMP 1920 1080" | "BMP3 1920 1080") ;; *) false ;; esac || { echo "FAIL: identify says: $got"; FAILS=$((FAILS + 1)); }
  bits=$(od -An -tu2 -j28 -N2 "$bmp" | tr -d ' ')
  [ "$bits" = 24 ] || { echo "FAIL: $bits bits per pixel on a 24-bit screen"; FAILS=$((FAILS + 1)); }
  convert "$bmp" -depth 8 "png:$out/capture-bmp.png"
  # The window's region: exactly the pixels that were on the screen before.
  convert "$out/capture-vorher.png" -crop 1017x708+$ox+$oy +repage "png:$out/capture-fenster-vorher.png"
  convert "$out/capture-bmp.png" -crop 1017x708+$ox+$oy +repage "png:$out/capture-fenster-bmp.png"
  diff=$(compare -metric AE "$out/capture-fenster-vorher.png" "$out/capture-fenster-bmp.png" null: 2>&1)
  [ "$diff" = 0 ] || { echo "FAIL: $diff pixels of the window differ from the screen before"; FAILS=$((FAILS + 1)); }
  expect_pixel "$out/capture-bmp.png" $((ox + 100)) $((oy + 12)) FF0000 "BMP: curve of row 0"
  expect_pixel "$out/capture-bmp.png" 5 5 000000 "BMP: the screen outside the window"
else
  echo "FAIL: no $bmp"; FAILS=$((FAILS + 1))
fi

if [ "$FAILS" -ne 0 ]; then echo "$FAILS check(s) failed; pictures in $out"; exit 1; fi
echo "e2e capture: all checks passed"
