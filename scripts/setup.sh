#!/usr/bin/env bash
# Installs what the build, the program and the tests need, from Debian's
# packages, where it is missing. Runs apt-get as root or through sudo.
set -euo pipefail

pakete=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libx11-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation
  xvfb xdotool x11-apps x11-utils x11-xserver-utils imagemagick openbox
  libxml2-utils librsvg2-bin dpkg-dev
)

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
