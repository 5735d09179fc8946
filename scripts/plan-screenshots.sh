#!/usr/bin/env bash
# Pictures of the wing plan for a person to look at, saved in docs/screenshots:
#   plan_sheets_en.png, plan_sheets_fr.png   the four A4 sheets morvaine-cli plan prints
#       for docs/examples/two-panel.wing, side by side as they are glued, in English
#       and in French: ribs, spar, numbers, stations, centreline, crosses, labels
# Usage: scripts/plan-screenshots.sh [bin dir] [output folder]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$here/build/bin}" && pwd)
out=${2:-$here/docs/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME=$work/home QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
cp "$here"/docs/examples/*.wing "$here"/docs/examples/*.dat "$work/"

for lang in english:en francais:fr; do
    program=$work/program-${lang#*:}
    mkdir -p "$program"
    cp "$here/lang/english.lng" "$here/lang/francais.lng" "$program/"
    printf '[Language]\nLangue=%s\n[Repertoires]\nInstall=1\n[Marges]\nMargeHaut=10\nMargeBas=15\nrecouvrement=20\nNumIndex=0\n' "${lang%:*}" >"$program/morvaine.ini"
    "$bin/morvaine-cli" plan "$work/two-panel.wing" --home "$program" --paper A4 -o "$work/plan-${lang#*:}.pdf"
    pdftoppm -png -r 45 "$work/plan-${lang#*:}.pdf" "$work/sheet-${lang#*:}"
    montage "$work"/sheet-"${lang#*:}"-*.png -tile x1 -geometry +6+6 -background gray60 \
        "$out/plan_sheets_${lang#*:}.png"
    echo "    saved plan_sheets_${lang#*:}.png"
done
