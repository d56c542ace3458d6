#!/usr/bin/env bash
# Checks that every file the developer notes name exists: a path with a
# folder (signal/katalog.h, tests/web/) at that place in the tree, a bare
# file or folder name (katalog.h, e2e/, in the list of rooms) somewhere in
# it. A renamed or removed file the notes still name fails here, in CI.
#   scripts/notizen_pruefen.sh [NOTES.md ...]   (default docs/ARCHITEKTUR.md)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- docs/ARCHITEKTUR.md
# The tree: the files git has, and those it would add.
dateien=$(git ls-files --cached --others --exclude-standard)
endungen='h|cpp|cmake|html|cjs|sh|md|json|ttf|txt|inc'
fehlt=0
fehler() {
  echo "$1"
  fehlt=1
}
for notiz in "$@"; do
  while read -r pfad; do
    if [[ $pfad == */*/* || ($pfad == */* && $pfad != */) ]]; then
      [ -e "$pfad" ] || fehler "$notiz names $pfad, which does not exist"
    elif ! grep -qE "(^|/)${pfad//./\\.}" <<<"$dateien"; then
      fehler "$notiz names $pfad, which is no folder of the tree"
    fi
  done < <(grep -oP "(?<![A-Za-z0-9_./-])[a-z][a-z0-9_]*/(?:[A-Za-z0-9_.-]+/)*(?:[A-Za-z0-9_.-]+\.(?:$endungen))?(?![A-Za-z0-9_/-]|\.[A-Za-z0-9])" \
    "$notiz" | sort -u)
  while read -r name; do
    grep -qE "(^|/)${name//./\\.}$" <<<"$dateien" || fehler "$notiz names $name, which is no file of the tree"
  done < <(grep -oP "(?<![A-Za-z0-9_./-])[A-Za-z0-9_-]+\.(?:h|cpp|cmake|html|cjs|ttf|md)(?![A-Za-z0-9_/-])" "$notiz" | sort -u)
done
exit $fehlt
