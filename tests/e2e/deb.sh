#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack from this build tree,
# installed with apt, the program started from /usr/bin in Xvfb until its
# window shows, the export tool run, and the package removed again.
# It changes the machine, so it needs root (or sudo without a password) and
# skips (exit 77) without it, without apt, or when a wellenbild package is
# installed already: that one is the user's and stays untouched.
set -u
build=$1; out=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

als_root=()
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || skip "needs root or sudo without a password"
  als_root=(sudo -n)
fi
for t in apt-get dpkg-query dpkg-deb dpkg-shlibdeps cpack xdotool; do
  command -v "$t" >/dev/null || skip "$t is missing"
done

# One run at a time for this source tree: lock the script itself, which needs
# no file of our own in a shared place.
exec 9<"$0"
flock -w 600 9 || fail "another package test kept the lock"

installiert() { dpkg-query -W -f='${Status}' wellenbild 2>/dev/null | grep -q "install ok installed"; }
installiert && skip "a wellenbild package is installed already; it is left alone"

mkdir -p "$out"
paket_dir=$(mktemp -d "$out/deb.XXXXXX") || fail "no scratch directory in $out"

unsere_installation=0
aufraeumen() {
  cleanup
  APP_PID=""; XVFB_PID=""
  if [ "$unsere_installation" -eq 1 ]; then
    DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get remove -y -q -o DPkg::Lock::Timeout=120 wellenbild \
      >"$paket_dir/remove.log" 2>&1 || echo "could not remove the package again; see $paket_dir/remove.log"
  fi
}
trap aufraeumen EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$paket_dir" >"$paket_dir/cpack.log" 2>&1 ||
  { cat "$paket_dir/cpack.log"; fail "cpack"; }
deb=$(find "$paket_dir" -maxdepth 1 -name 'wellenbild_*.deb' | head -n1)
[ -n "$deb" ] || fail "cpack made no .deb"

# What the package carries and what it asks for.
inhalt=$(dpkg-deb -c "$deb")
for f in ./usr/bin/wellenbild ./usr/bin/wellenbild-export ./usr/share/applications/wellenbild.desktop \
         ./usr/share/icons/hicolor/scalable/apps/wellenbild.svg; do
  printf '%s\n' "$inhalt" | grep -q " $f\$" || fail "$f is not in the package"
done
abh=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6gui6 libc6 fonts-liberation; do
  printf '%s\n' "$abh" | grep -q "$p" || fail "Depends lacks $p: $abh"
done

DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -q --no-install-recommends \
  -o DPkg::Lock::Timeout=120 "$deb" >"$paket_dir/install.log" 2>&1
rc=$?
installiert && unsere_installation=1
[ $rc -eq 0 ] || { cat "$paket_dir/install.log"; fail "apt-get install"; }
[ -x /usr/bin/wellenbild ] && [ -x /usr/bin/wellenbild-export ] || fail "programs not in /usr/bin"
grep -q '^Exec=wellenbild$' /usr/share/applications/wellenbild.desktop || fail "desktop entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate /usr/share/applications/wellenbild.desktop || fail "desktop entry is not valid"
fi

# The export tool, installed, with no display.
env -u DISPLAY /usr/bin/wellenbild-export --signal 6 --fs 500 --n 32 --rows 3 --scale db -o "$paket_dir/fig.svg" ||
  fail "wellenbild-export"
grep -q '<svg' "$paket_dir/fig.svg" || fail "no SVG written"

# The installed program in a real X server: its window appears and shows row 0.
xvfb_start 1280x1024 || fail "Xvfb"
/usr/bin/wellenbild >"$paket_dir/app.log" 2>&1 &
APP_PID=$!
wait_window WELLENBILD >/dev/null || { cat "$paket_dir/app.log"; fail "no window"; }
sleep 0.5
screenshot "$paket_dir/start.png"
expect_pixel "$paket_dir/start.png" 132 133 000000 "frame corner of row 0"
expect_pixel "$paket_dir/start.png" 228 140 FF0000 "rectangle pulse"
kill "$APP_PID"; APP_PID=""
[ "$FAILS" -eq 0 ] || fail "$FAILS check(s) of the window failed; screenshot in $paket_dir/start.png"

aufraeumen
installiert && fail "the package is still installed after apt-get remove"
unsere_installation=0
[ -e /usr/bin/wellenbild ] && fail "/usr/bin/wellenbild is left after removal"
rm -rf "$paket_dir"
echo "e2e deb: built, installed, started, removed"
