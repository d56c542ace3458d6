#!/usr/bin/env bash
# Installs from Debian's packages what is missing, with apt-get as root or
# through sudo:
#   scripts/setup.sh          building and running the program
#   scripts/setup.sh paket    and building the Debian package
#   scripts/setup.sh test     and building and running the tests and benchmarks
#   scripts/setup.sh web      building the browser version (scripts/web.sh)
#   scripts/setup.sh webtest  and what its tests need (chromium, firefox-esr,
#                             poppler-utils for the printed PDF, node, npm)
set -euo pipefail

programm=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libxcb1-dev libstb-dev libpng-dev
  fonts-liberation qt6-translations-l10n
)
paket=(dpkg-dev go-md2man)
tests=(
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
  xvfb xdotool x11-apps x11-utils x11-xserver-utils imagemagick openbox
  libxml2-utils librsvg2-bin lintian appstream desktop-file-utils shellcheck clang-format
)

web=(emscripten node-acorn cmake ninja-build libstb-dev)
webtest=(chromium firefox-esr poppler-utils)
# Debian's nodejs and npm, unless they are there already (npm comes with some).
command -v node >/dev/null || webtest+=(nodejs)
command -v npm >/dev/null || webtest+=(npm)

case "${1:-}" in
  "") pakete=("${programm[@]}") ;;
  paket) pakete=("${programm[@]}" "${paket[@]}") ;;
  test) pakete=("${programm[@]}" "${paket[@]}" "${tests[@]}") ;;
  web) pakete=("${web[@]}") ;;
  webtest) pakete=("${web[@]}" "${webtest[@]}") ;;
  *) echo "setup: unknown set '$1' (none, paket, test, web or webtest)" >&2; exit 2 ;;
esac

fehlt=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlt+=("$p")
done
[ ${#fehlt[@]} -eq 0 ] && exit 0

als_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: missing packages (${fehlt[*]}) and no sudo to install them" >&2; exit 1; }
  als_root=(sudo)
fi
echo "setup: installing ${fehlt[*]}"
"${als_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -qq --no-install-recommends "${fehlt[@]}"
