#!/usr/bin/env bash
# Formats the C++ sources with the tree's .clang-format.
#   scripts/format.sh            rewrites the files
#   scripts/format.sh --pruefen  only checks and fails on a difference (CI)
# The glyph table is generated (tools/glyphtabelle) and left as written.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t dateien < <(find app bench canvas datei export plot signal tests tools web \
  -path web/node_modules -prune -o \( -name '*.cpp' -o -name '*.h' \) ! -path canvas/glyphtabelle.cpp -print | sort)
if [ "${1:-}" = "--pruefen" ]; then
  clang-format --dry-run --Werror "${dateien[@]}"
else
  clang-format -i "${dateien[@]}"
fi
