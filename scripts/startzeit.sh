#!/usr/bin/env bash
# Time from the start of the program to its first picture, in a fresh Xvfb
# (1280 x 1024, no window manager); prints each run and the median.
# Usage: scripts/startzeit.sh [runs]
set -u
cd "$(dirname "$0")/.." || exit 1
. tests/e2e/lib.sh
xvfb_start 1280x1024 || exit 1
build/bench/startzeit build/wellenbild "${1:-7}"
