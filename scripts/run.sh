#!/usr/bin/env bash
# Installs what building and running need, builds the program alone into
# build/ and starts it. Arguments go to the program (e.g. --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=${BUILD_DIR:-build}
# A tree the tests configured already is used as it is.
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWELLENBILD_TESTS=OFF -DWELLENBILD_BENCH=OFF
fi
cmake --build "$dir" --target wellenbild
exec "$dir/wellenbild" "$@"
