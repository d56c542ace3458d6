#!/usr/bin/env bash
# Installs what the program, the package and the tests need, configures
# build/ with Ninja (once, or again when given CMake options or when the tree
# was configured without tests by run.sh) and builds everything.
#   scripts/build.sh [-DOPTION=VALUE ...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
dir=${BUILD_DIR:-build}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWELLENBILD_TESTS=ON -DWELLENBILD_BENCH=ON "$@"
elif [ $# -gt 0 ] || grep -q '^WELLENBILD_TESTS:BOOL=OFF' "$dir/CMakeCache.txt"; then
  cmake -S . -B "$dir" -DWELLENBILD_TESTS=ON -DWELLENBILD_BENCH=ON "$@"
fi
cmake --build "$dir"
