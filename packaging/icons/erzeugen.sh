#!/usr/bin/env bash
# Renders the icon set from packaging/wellenbild.svg (librsvg2-bin). The PNGs
# are kept in the repository, so that building needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")"
for g in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$g" -h "$g" ../wellenbild.svg -o "wellenbild-$g.png"
done
