#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# The browser version and what its tests need (emscripten, chromium, node,
# puppeteer-core), first: the build looks for node.
scripts/web.sh --tests
scripts/build.sh "$@"
# Every test, the long browser run over all 4,760 settings (label web_lang,
# some five minutes) included.
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j2
