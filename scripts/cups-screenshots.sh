#!/usr/bin/env bash
# Pictures of printing through CUPS, for a person to look at, in docs/screenshots:
#   17-page-setup-cups.png     the page setup naming the default CUPS printer in its caption
#   18-printer-setup-cups.png  File > Printer setup: Qt's print dialog on the CUPS printers
#   19-printed-by-cups.png     the sheet Print sent to the cups-pdf queue, as the queue wrote it
# The printers are those of a private CUPS server (tests/scripts/lib/private_cups.bash: root,
# cups and printer-driver-cups-pdf). Usage: scripts/cups-screenshots.sh [bin dir] [output folder]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$here/build/bin}" && pwd)
out=${2:-$here/docs/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [[ "${MORVAINE_IN_XVFB:-}" != 1 ]]; then
    exec env MORVAINE_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$bin" "$out"
fi

source "$here/tests/scripts/lib/private_cups.bash"
work=$(mktemp -d)
chmod 755 "$work"
program=$work/program
mkdir -p "$program/airfoils" "$program/generated" "$work/home" "$work/cups"
cp "$here/lang/english.lng" "$here/lang/francais.lng" "$program/"
cp "$here/tests/data/naca2412.dat" "$program/airfoils/"
pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    cups_stop
    rm -rf "$work"
}
trap cleanup EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME=$work/home

cups_start "$work/cups" || { echo "no private CUPS server: $CUPS_SKIP" >&2; exit 1; }
cups_add_pdf_queue Workshop_Laser default 2>/dev/null
cups_add_pdf_queue Office_A3 2>/dev/null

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
Ydprint=50
INI
cp "$here/tests/data/rib_two_spars.mrv" "$work/"  # away from the test airfoils: one naca2412 to find
"$bin/morvaine" --home "$program" --no-splash "$work/rib_two_spars.mrv" &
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

echo "--- page setup: the default CUPS printer in the caption"
xdotool windowfocus "$main"; sleep 0.5
xdotool key --delay 150 alt+f u; sleep 1
setup=$(window "Page setup")
sleep 0.8
import -window root "$out/17-page-setup-cups.png"
# No window manager draws title bars here: the caption goes above the picture.
caption=$(xdotool getwindowname "$setup")
convert "$out/17-page-setup-cups.png" -background gray85 -gravity north -splice 0x28 -pointsize 16 \
    -annotate +0+5 "Window title: $caption" "$out/17-page-setup-cups.png"
echo "    saved 17-page-setup-cups.png ($caption)"
xdotool windowfocus "$setup"; sleep 0.3
xdotool key Escape; sleep 0.8

echo "--- printer setup: Qt's print dialog on the CUPS printers"
xdotool windowfocus "$main"; sleep 0.5
xdotool key --delay 150 alt+f r; sleep 1.5
dialog=$(window "Print")
sleep 0.8
import -window root "$out/18-printer-setup-cups.png"
echo "    saved 18-printer-setup-cups.png"
xdotool windowfocus "$dialog"; sleep 0.3
xdotool key Escape; sleep 0.8

echo "--- print: the question, then the sheet goes to Workshop_Laser"
xdotool windowfocus "$main"; sleep 0.5
xdotool key --delay 150 alt+f p; sleep 1
question=$(window "Morvaine")
xdotool windowfocus "$question"; sleep 0.3
xdotool key y; sleep 1
cups_wait_done || true
for _ in $(seq 50); do ls "$work/cups/pdf"/*.pdf >/dev/null 2>&1 && break; sleep 0.2; done
pdf=$(ls "$work/cups/pdf"/*.pdf | head -1)
pdftoppm -png -r 60 -f 1 -l 1 "$pdf" "$work/sheet" 2>/dev/null
convert "$work"/sheet-*1.png -bordercolor gray60 -border 2 "$out/19-printed-by-cups.png"
echo "    saved 19-printed-by-cups.png (from $(basename "$pdf"))"
