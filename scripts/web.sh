#!/usr/bin/env bash
# Builds the browser version, build-web/wellenbild.html: one file with the
# WebAssembly inside, to open from disk or to put on any web server. Installs
# Debian's emscripten where it is missing; build-web/ is kept between runs.
set -euo pipefail
cd "$(dirname "$0")/.."

# --tests: also what the browser tests need (chromium, node with npm, and
# puppeteer-core as web/package-lock.json pins it).
tests=0
if [ "${1:-}" = "--tests" ]; then
  tests=1
  shift
fi

if [ $tests = 1 ]; then
  scripts/setup.sh webtest
else
  scripts/setup.sh web
fi

dir=${WEB_BUILD_DIR:-build-web}
if [ ! -f "$dir/build.ninja" ]; then
  emcmake cmake -S web -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
fi
cmake --build "$dir" -j2
ls -l "$dir/wellenbild.html"

if [ $tests = 1 ] && [ ! web/node_modules/.package-lock.json -nt web/package-lock.json ]; then
  # No browser download: the tests drive Debian's chromium.
  (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
