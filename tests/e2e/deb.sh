#!/usr/bin/env bash
# The Debian package as a user gets it: built by scripts/paket.sh (Debian's
# flags, its own tree under the output directory, kept between runs), checked
# by lintian with no error and no warning, installed with apt, the programs
# asked for help and version, the program started from /usr/bin in Xvfb until
# its window shows with its icon, the export tool run, and the package removed
# again. Without a maintainer, the package step refuses in one line.
# It changes the machine, so it needs root (or sudo without a password) and
# skips (exit 77) without it, without apt, or when a wellenbild package is
# installed already: that one is the user's and stays untouched.
set -u
build=$1; out=$2
here=$(cd "$(dirname "$0")" && pwd)
quelle=$(cd "$here/../.." && pwd)
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$here/lib.sh"

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

als_root=()
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2>/dev/null || skip "needs root or sudo without a password"
  als_root=(sudo -n)
fi
for t in apt-get dpkg-query dpkg-deb; do
  command -v "$t" >/dev/null || skip "$t is missing"
done
# What scripts/test.sh installs: missing, the check would be incomplete.
for t in dpkg-shlibdeps dpkg-buildflags cpack go-md2man lintian appstreamcli xdotool xprop; do
  command -v "$t" >/dev/null || fail "$t is missing (scripts/setup.sh test installs it)"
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

# Without a maintainer the package step stops at once with one line that
# says how to set it: the script, and cpack on a tree configured without one.
env -u WELLENBILD_MAINTAINER BUILD_DIR="$paket_dir/ohne" "$quelle/scripts/paket.sh" >"$paket_dir/ohne.out" 2>"$paket_dir/ohne.err"
rc=$?
[ $rc -ne 0 ] || fail "paket.sh without a maintainer succeeded"
if ! { [ "$(wc -l <"$paket_dir/ohne.err")" -eq 1 ] && grep -q 'WELLENBILD_MAINTAINER="Name <address>"' "$paket_dir/ohne.err"; }; then
  cat "$paket_dir/ohne.err"; fail "paket.sh without a maintainer: not one line naming WELLENBILD_MAINTAINER"
fi
[ ! -e "$paket_dir/ohne" ] || fail "paket.sh without a maintainer left a build tree"
if ! grep -q '^WELLENBILD_MAINTAINER:STRING=.' "$build/CMakeCache.txt"; then
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$paket_dir/ohne-cpack" >"$paket_dir/ohne-cpack.log" 2>&1 &&
    fail "cpack without a maintainer succeeded"
  grep -q 'WELLENBILD_MAINTAINER' "$paket_dir/ohne-cpack.log" || { cat "$paket_dir/ohne-cpack.log"; fail "cpack's refusal does not say how"; }
  [ -z "$(find "$paket_dir/ohne-cpack" -name '*.deb' 2>/dev/null)" ] || fail "cpack without a maintainer made a .deb"
fi

# The package, as a packager builds it; a .deb of an earlier run is not it.
rm -f "$out"/paket-build/wellenbild_*.deb
WELLENBILD_MAINTAINER="WELLENBILD Test <wellenbild-test@example.org>" WELLENBILD_HOMEPAGE=https://wellenbild.example.org \
  BUILD_DIR="$out/paket-build" "$quelle/scripts/paket.sh" >"$paket_dir/paket.log" 2>&1 ||
  { tail -n 40 "$paket_dir/paket.log"; fail "paket.sh"; }
deb=$(find "$out/paket-build" -maxdepth 1 -name 'wellenbild_*.deb' | head -n1)
[ -n "$deb" ] || fail "paket.sh made no .deb"
cp "$deb" "$paket_dir/" && deb=$paket_dir/$(basename "$deb")

# lintian: no error and no warning (informational notes are allowed).
lintian --fail-on error,warning "$deb" >"$paket_dir/lintian.txt" 2>&1
rc=$?
grep -E '^[EW]: ' "$paket_dir/lintian.txt" && fail "lintian reports errors or warnings"
[ $rc -eq 0 ] || { cat "$paket_dir/lintian.txt"; fail "lintian exit $rc"; }

# What the package carries and what it asks for.
inhalt=$(dpkg-deb -c "$deb")
for f in ./usr/bin/wellenbild ./usr/bin/wellenbild-export ./usr/share/applications/wellenbild.desktop \
         ./usr/share/icons/hicolor/scalable/apps/wellenbild.svg ./usr/share/icons/hicolor/48x48/apps/wellenbild.png \
         ./usr/share/man/man1/wellenbild.1.gz ./usr/share/man/man1/wellenbild-export.1.gz \
         ./usr/share/doc/wellenbild/copyright ./usr/share/doc/wellenbild/changelog.gz \
         ./usr/share/metainfo/de.wellenbild.Wellenbild.metainfo.xml; do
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
if [ ! -x /usr/bin/wellenbild ] || [ ! -x /usr/bin/wellenbild-export ]; then fail "programs not in /usr/bin"; fi
grep -q '^Exec=wellenbild$' /usr/share/applications/wellenbild.desktop || fail "desktop entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate /usr/share/applications/wellenbild.desktop || fail "desktop entry is not valid"
fi
appstreamcli validate --no-net /usr/share/metainfo/de.wellenbild.Wellenbild.metainfo.xml >"$paket_dir/appstream.txt" 2>&1 ||
  { cat "$paket_dir/appstream.txt"; fail "AppStream metainfo is not valid"; }
grep -q '<image>https://wellenbild.example.org/wellenbild.png</image>' /usr/share/metainfo/de.wellenbild.Wellenbild.metainfo.xml ||
  fail "AppStream metainfo has no screenshot"

# Help and version on stdout, exit 0, with no display at all.
for p in wellenbild wellenbild-export; do
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb /usr/bin/$p --help >"$paket_dir/hilfe" 2>"$paket_dir/hilfe.err" ||
    fail "$p --help: exit $?"
  if [ ! -s "$paket_dir/hilfe" ] || [ -s "$paket_dir/hilfe.err" ]; then fail "$p --help: not on stdout alone"; fi
done
v=$(env -u DISPLAY /usr/bin/wellenbild --version) || fail "wellenbild --version"
[ "$v" = "$(dpkg-deb -f "$deb" Version | sed 's/^/WELLENBILD Version /; s/$/ (16.12.2026)/')" ] ||
  fail "wellenbild --version says '$v'"

# The export tool, installed, with no display.
env -u DISPLAY /usr/bin/wellenbild-export --signal 6 --fs 500 --n 32 --rows 3 --scale db -o "$paket_dir/fig.svg" ||
  fail "wellenbild-export"
grep -q '<svg' "$paket_dir/fig.svg" || fail "no SVG written"

# The installed program in a real X server: its window appears and shows row 0.
xvfb_start 1280x1024 || fail "Xvfb"
/usr/bin/wellenbild >"$paket_dir/app.log" 2>&1 &
APP_PID=$!
fenster=$(wait_window WELLENBILD) || { cat "$paket_dir/app.log"; fail "no window"; }
sleep 0.5
# The icon set reaches the window manager: each size from 16 to 128 (Qt's
# X11 platform hands on none larger).
symbole=$(xprop -id "$fenster" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr -dc '0-9x \n')
for g in 16 22 24 32 48 64 128; do
  printf '%s\n' "$symbole" | grep -q "^ $g x $g\$" || fail "window icon lacks ${g}x$g (has: $(xargs <<<"$symbole"))"
done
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
