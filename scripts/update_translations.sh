#!/usr/bin/env bash
# Brings the windows' English catalogue (translations/tezgah_en.ts) up to
# date with the texts the windows' code marks: Qt's lupdate finds them, and
# the catalogue keeps one entry per Turkish text (the program reads it in
# one context), with the English already written. New texts come in without
# English ("unfinished") for a translator to fill in; texts no longer marked
# leave. The tests fail while either kind is there.
#
#   bash scripts/update_translations.sh [CATALOGUE]   (translations/tezgah_en.ts)
set -euo pipefail
catalogue=$(realpath -m "${1:-$(dirname "$0")/../translations/tezgah_en.ts}")
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
found="$work/found.ts"
# Its notes on contexts do not matter here: the catalogue has one.
"$lupdate" -silent -locations none -no-obsolete -tr-function-alias tr+=UiText,tr+=U \
  -source-language tr -target-language en src/desktop $(find src -type d -name ui | sort) -ts "$found" 2>&1 |
  { grep -v -e "Qualifying with unknown" -e "lacks Q_OBJECT" || true; } >&2
python3 scripts/flatten_translations.py "$found" "$catalogue"
