#!/usr/bin/env bash
# Builds the Debian package as Debian builds its own, with the compiler and
# linker flags of dpkg-buildflags (hardening included), in its own tree, and
# packs it with CPack.
#   WELLENBILD_MAINTAINER="Name <address>" [WELLENBILD_HOMEPAGE=https://...] scripts/paket.sh
# The tree is build-deb/ (BUILD_DIR to change it); the .deb is left there.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build-deb}
cache=$dir/CMakeCache.txt
gesetzt=$(sed -n 's/^WELLENBILD_MAINTAINER:STRING=//p' "$cache" 2>/dev/null || true)
if [ -z "${WELLENBILD_MAINTAINER:-}" ] && [ -z "$gesetzt" ]; then
  echo "paket: no maintainer for the package: run WELLENBILD_MAINTAINER=\"Name <address>\" scripts/paket.sh" >&2
  exit 1
fi
scripts/setup.sh paket

# Debian's flags, as a Debian build of a CMake project has them: build type
# None, so that nothing is added to them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
optionen=(-DCMAKE_BUILD_TYPE=None -DWELLENBILD_TESTS=OFF -DWELLENBILD_BENCH=OFF -DWELLENBILD_MANPAGES=ON
          -DCMAKE_INSTALL_PREFIX=/usr
          "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
          "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)")
[ -n "${WELLENBILD_MAINTAINER:-}" ] && optionen+=("-DWELLENBILD_MAINTAINER=$WELLENBILD_MAINTAINER")
[ -n "${WELLENBILD_HOMEPAGE+x}" ] && optionen+=("-DWELLENBILD_HOMEPAGE=$WELLENBILD_HOMEPAGE")
cmake -S . -B "$dir" -G Ninja "${optionen[@]}"
cmake --build "$dir"
(cd "$dir" && cpack -G DEB)
