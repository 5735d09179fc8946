#!/usr/bin/env bash
# Screenshots of the help window in English and French, played on a virtual X
# server with xdotool: F1 in the main window (the contents) with a search, and
# F1 in the airfoil selection dialog of the French program.
#
#   scripts/help-screenshots.sh [BIN_DIR] [OUT_DIR]
#
# BIN_DIR holds the built morvaine and its help folder (default build/bin);
# the PNG files go to OUT_DIR (default docs/screenshots). Needs xvfb-run,
# xdotool and ImageMagick's import.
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
mkdir -p "$program/airfoils" "$work/home"
cp "$here/lang/english.lng" "$here/lang/francais.lng" "$program/"
cp -r "$here/help" "$program/help"
cp "$here/tests/data/naca2412.dat" "$program/airfoils/"

pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

pause() { sleep "${1:-0.6}"; }
window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.2
    done
    echo "no window titled '$1'" >&2
    exit 1
}
focus() { xdotool windowfocus "$1"; pause 0.3; }
keys() { xdotool key --delay 120 "$@"; pause; }
shot() {
    pause 0.8
    import -window "$1" "$out/$2.png"
    echo "    saved $2.png"
}
start() {
    cat > "$program/morvaine.ini" <<INI
[Language]
Langue=$1
[Repertoires]
Install=1
RepProfil=$program/airfoils/
RepProfilevol=$program/airfoils/
[Defaut]
unit= mm
INI
    "$bin/morvaine" --home "$program" --no-splash &
    pid=$!
}
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}

export LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME=$work/home

echo "--- English: F1 in the main window, then a search"
start english
main=$(window "^Morvaine$")
focus "$main"
keys F1
help=$(window "^Help$")
xdotool windowsize "$help" 900 620
focus "$help"
xdotool mousemove --window "$help" 80 52 click 1
pause 0.3
xdotool type --delay 60 "sheeting"
keys Return
shot "$help" help-window-english
stop

echo "--- English: the about box"
start english
main=$(window "^Morvaine$")
focus "$main"
keys alt+h a
about=$(window "^About")
shot "$about" about-english
stop

echo "--- French: F1 in the airfoil selection dialog"
start francais
main=$(window "^Morvaine$")
focus "$main"
keys alt+f p
dialog=$(window "Ouvrir un fichier de profil")
focus "$dialog"
keys F1
help=$(window "^Aide$")
xdotool windowsize "$help" 900 620
shot "$help" help-window-francais
stop
