#!/usr/bin/env bash
# Pictures of printing for a person to look at, saved in docs/screenshots:
#   15-printed-sheet.png        sheet 1 of a 400 mm NACA 2412 printed by morvaine-cli pdf
#                               over two A4 sheets, rasterised: the margin labels and scale bar
#   16-page-setup-position.png  the page setup's warning when the template leaves the sheet
#                               across at the print position (10 mm here)
# Usage: scripts/screenshots-print.sh [bin dir] [output folder]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$here/build/bin}" && pwd)
out=${2:-$here/docs/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [[ "${MORVAINE_IN_XVFB:-}" != 1 ]]; then
    exec env MORVAINE_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$bin" "$out"
fi

work=$(mktemp -d)
program=$work/program
mkdir -p "$program/airfoils" "$program/generated" "$work/home"
cp "$here/lang/english.lng" "$here/lang/francais.lng" "$program/"
cp "$here/tests/data/naca2412.dat" "$program/airfoils/"
pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME=$work/home

echo "--- a printed sheet with its margin labels"
"$bin/morvaine-cli" pdf --airfoil "$program/airfoils/naca2412.dat" --home "$program" --chord 400 -o "$work/rib.pdf"
pdftoppm -png -r 110 -f 1 -l 1 "$work/rib.pdf" "$work/sheet"
convert "$work"/sheet-*1.png -bordercolor gray60 -border 2 "$out/15-printed-sheet.png"
echo "    saved 15-printed-sheet.png"

echo "--- page setup: the print position leaves the template cut"
cat >"$program/morvaine.ini" <<INI
[Language]
Langue=english
[Repertoires]
Install=1
RepProfil=$program/airfoils/
RepProfilevol=$program/generated/
[Marges]
MargeHaut=10
MargeBas=15
recouvrement=20
NumIndex=0
Ydprint=10
INI
"$bin/morvaine" --home "$program" --no-splash "$here/tests/data/rib_two_spars.mrv" &
pid=$!
window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.2
    done
    echo "no window titled '$1'" >&2
    import -window root "$out/failed.png" || true
    exit 1
}
main=$(window "naca2412")
xdotool windowfocus "$main"; sleep 0.5
xdotool key --delay 150 alt+f u; sleep 1
setup=$(window "Page setup")
xdotool windowfocus "$setup"; sleep 0.3
xdotool key Return; sleep 1.2
import -window root "$out/16-page-setup-position.png"
echo "    saved 16-page-setup-position.png"
