#!/usr/bin/env bash
# The real program in Xvfb under a burst of real input: a few hundred seeded
# clicks and key presses on the lists, the radio groups, "Invertieren", the
# step buttons and the picture. Afterwards it must still answer (one more
# "Invertieren" turns the picture over) and "Beenden" must end it with 0.
# "Bild --> BMP" is never pressed: it opens a dialog.
#   WB_SEED=n   seed of the burst (printed; a fixed default otherwise)
set -u
bin=$1; out=$2
mkdir -p "$out"
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "$0")/lib.sh"

seed=${WB_SEED:-20261216}
RANDOM=$seed
echo "e2e burst: seed $seed (WB_SEED to repeat); actions in $out/burst-actions.log"

xvfb_start 1280x1024 || exit 1
"$bin" >"$out/burst-app.log" 2>&1 &
APP_PID=$!
wait_window WELLENBILD >/dev/null || { echo "FAIL: no window"; exit 1; }
sleep 0.5
ox=128; oy=128

EVENTS=0
log="$out/burst-actions.log"
: >"$log"
# One xdotool run of chained commands; counts the input events it sends.
x() {
  echo "xdotool $*" >>"$log"
  xdotool "$@"
  local w
  for w in "$@"; do
    case $w in mousemove | mousedown | mouseup | click | key) EVENTS=$((EVENTS + 1)) ;; esac
  done
}
# Client coordinates to screen coordinates, into X and Y.
ort() { X=$((ox + $1)); Y=$((oy + $2)); }
# A random number 0..n-1 into R (no subshell: the burst is thousands of them).
zufall() { R=$((RANDOM % $1)); }

# Centres of the controls in client coordinates.
listen_x=(125 298 387); listen_y=697                 # CBu, CBfabt, CBn
radios_x=(485 535 645 705); radios_y=693             # RGlinear 0/1, RGf 0/1
stufen_y=(291 469 646); stufen_x=510                 # Bu1, Bu2, Bu3 (hidden ones: the picture)
tasten_offen=(Down Down Up End Home Page_Down Page_Up)
tasten_zu=(Down Up Home End)
pfeile=(Left Right Up Down)

# A point on the picture far right of the lists (and of an open list's popup).
daneben() {
  zufall 400; local dx=$R
  zufall 580; ort $((600 + dx)) $((20 + R))
}

# First make sure that keys reach the program at all: N = 8 chosen with the
# keyboard in the open list changes the picture.
x mousemove 5 5
sleep 0.3
screenshot "$out/burst-start.png"
ort 387 697; x mousemove $X $Y sleep 0.05 click 1 sleep 0.3 key End sleep 0.1 key Return
x mousemove 5 5
sleep 0.5
screenshot "$out/burst-n8.png"
if cmp -s "$out/burst-start.png" "$out/burst-n8.png"; then
  echo "FAIL: choosing N = 8 with the keyboard changed nothing: keys do not reach the program"
  exit 1
fi

# Each episode is one xdotool run of chained commands, so the events follow
# each other as closely as a hurried user's. A click is a press and a release:
# xdotool's own "click" waits 100 ms.
for _ in $(seq 1 150); do
  k=()
  zufall 10
  case $R in
    0 | 1 | 2)
      # Open a list, move in it, then choose, cancel or click elsewhere; a few
      # keys more on the closed list, which keeps the focus.
      zufall 3; ort "${listen_x[$R]}" $listen_y
      k+=(mousemove "$X" "$Y" sleep 0.03 mousedown 1 mouseup 1 sleep 0.05)
      zufall 5
      for _ in $(seq 1 $R); do zufall 7; k+=(key "${tasten_offen[$R]}"); done
      zufall 5
      case $R in
        0 | 1) k+=(key Return) ;;
        2 | 3) k+=(key Escape) ;;
        *) daneben; k+=(mousemove "$X" "$Y" sleep 0.03 mousedown 1 mouseup 1) ;;
      esac
      zufall 3
      for _ in $(seq 1 $R); do zufall 4; k+=(key "${tasten_zu[$R]}"); done
      ;;
    3 | 4 | 5)
      zufall 4; ort "${radios_x[$R]}" $radios_y
      zufall 4
      if [ $R -eq 0 ]; then
        k+=(mousemove "$X" "$Y" sleep 0.03 mousedown 1 mouseup 1 sleep 0.04 mousedown 1 mouseup 1)
      else
        k+=(mousemove "$X" "$Y" sleep 0.03 mousedown 1 mouseup 1)
      fi
      zufall 3
      for _ in $(seq 1 $R); do zufall 4; k+=(key "${pfeile[$R]}"); done
      ;;
    6 | 7) ort 795 696; k+=(mousemove "$X" "$Y" sleep 0.03 mousedown 1 mouseup 1) ;;
    8) zufall 3; ort $stufen_x "${stufen_y[$R]}"; k+=(mousemove "$X" "$Y" sleep 0.03 mousedown 1 mouseup 1) ;;
    *)
      zufall 1017; px=$R
      zufall 670; ort $px $R
      k+=(mousemove "$X" "$Y" sleep 0.03 mousedown 1 mouseup 1)
      ;;
  esac
  zufall 5; k+=(sleep "0.0$R")
  x "${k[@]}"
done

# Close whatever list may still be open and let the program catch up.
x key Escape
daneben; x mousemove $X $Y sleep 0.05 click 1
x mousemove 5 5
sleep 1
echo "e2e burst: $EVENTS input events sent"

if ! kill -0 "$APP_PID" 2>/dev/null; then
  wait "$APP_PID"; rc=$?; APP_PID=""
  echo "FAIL: the program died during the burst (exit $rc); log: $out/burst-app.log"
  tail -n 20 "$out/burst-app.log"
  exit 1
fi
xdotool search --name WELLENBILD >/dev/null || { echo "FAIL: the window is gone"; FAILS=$((FAILS + 1)); }

# Still answering: one more "Invertieren" turns background and frame over.
# The slow sanitizer build may still be working off the burst: wait for it.
screenshot "$out/burst-vorher.png"
hg=$(pixel "$out/burst-vorher.png" $((ox + 2)) $((oy + 2)))
rahmen=$(pixel "$out/burst-vorher.png" $((ox + 4)) $((oy + 5)))
case "$hg/$rahmen" in
  FFFFFF/000000) neu=000000 ;;
  000000/FFFFFF) neu=FFFFFF ;;
  *) echo "FAIL: after the burst the picture is in no scheme: background $hg, frame $rahmen"; FAILS=$((FAILS + 1)); neu="" ;;
esac
if [ -n "$neu" ]; then
  ort 795 696; x mousemove $X $Y sleep 0.1 click 1
  x mousemove 5 5
  jetzt=""
  for _ in $(seq 1 60); do
    sleep 0.5
    screenshot "$out/burst-nachher.png"
    jetzt=$(pixel "$out/burst-nachher.png" $((ox + 2)) $((oy + 2)))
    [ "$jetzt" = "$neu" ] && break
  done
  if [ "$jetzt" != "$neu" ]; then
    echo "FAIL: after the burst \"Invertieren\" did not turn the picture over (background $jetzt, expected $neu)"
    FAILS=$((FAILS + 1))
  fi
fi

# "Beenden" ends the program with exit code 0.
ort 980 696; x mousemove $X $Y sleep 0.15 click 1
rc=""
for _ in $(seq 1 120); do
  if ! kill -0 "$APP_PID" 2>/dev/null; then
    wait "$APP_PID"; rc=$?
    break
  fi
  sleep 0.25
done
if [ -z "$rc" ]; then
  echo "FAIL: \"Beenden\" did not end the program"; FAILS=$((FAILS + 1))
else
  APP_PID=""
  [ "$rc" -eq 0 ] || { echo "FAIL: the program ended with exit code $rc"; FAILS=$((FAILS + 1)); }
fi

if [ "$FAILS" -ne 0 ]; then echo "$FAILS check(s) failed (seed $seed); log and screenshots in $out"; exit 1; fi
echo "e2e burst: all checks passed"
