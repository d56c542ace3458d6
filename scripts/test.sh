#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# The browser version and what its tests need (emscripten, chromium, node,
# puppeteer-core), first: the build looks for node.
scripts/web.sh --tests
scripts/build.sh "$@"
# The long browser run over all 4,760 settings (label web_lang, about half an
# hour) is left out here; run it with: ctest --test-dir build -L web_lang
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j2 -LE web_lang
