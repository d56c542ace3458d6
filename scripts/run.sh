#!/usr/bin/env bash
# Sets up, builds and starts WELLENBILD.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/wellenbild
