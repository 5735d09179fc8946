#!/usr/bin/env bash
# Screenshots of the desktop document habits, played on a virtual X server
# with a small window manager (twm) so that the title bar shows: a rib file
# opened, its chord changed (the "*" of unsaved changes in the title), then
# Ctrl+Q and the question Save / Discard / Cancel, then the File menu with the
# rib file among the recent rib files; in English and French.
#
#   scripts/document-screenshots.sh [BIN_DIR] [OUT_DIR]
#
# BIN_DIR holds the built morvaine (default build/bin); the PNG files go to
# OUT_DIR (default docs/screenshots). Needs xvfb-run, xdotool, ImageMagick's
# import and twm (without twm the pictures have no title bar).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$here/build/bin}" && pwd)
out=${2:-$here/docs/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [[ "${MORVAINE_IN_XVFB:-}" != 1 ]]; then
    exec env MORVAINE_IN_XVFB=1 xvfb-run -a -s "-screen 0 1200x800x24" "$0" "$bin" "$out"
fi

work=$(mktemp -d)
program=$work/program
mkdir -p "$program/airfoils" "$work/home" "$work/ribs"
cp "$here/lang/english.lng" "$here/lang/francais.lng" "$program/"
cp "$here/tests/data/naca2412.dat" "$program/airfoils/"
cp "$here/tests/data/rib_two_spars.mrv" "$work/ribs/wing-root.mrv"

pid=
wm=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    [[ -n "$wm" ]] && kill "$wm" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if command -v twm >/dev/null; then
    # Placed at once (twm would wait for a click to place each new window).
    printf 'RandomPlacement\nUsePPosition "on"\nNoGrabServer\n' > "$work/twmrc"
    twm -f "$work/twmrc" >/dev/null 2>&1 &
    wm=$!
    sleep 1
else
    echo "twm not installed: the pictures have no title bar" >&2
fi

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
keys() { xdotool key --delay 150 "$@"; pause; }
shot() {
    pause 1
    import -window root "$out/$1.png"
    echo "    saved $1.png"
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
    "$bin/morvaine" --home "$program" --no-splash "$work/ribs/wing-root.mrv" &
    pid=$!
}
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}

export LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME=$work/home

for language in english francais; do
    suffix=$([[ $language == english ]] && echo en || echo fr)
    echo "--- $language: a rib file changed, then Ctrl+Q"
    start "$language"
    main=$(window "wing-root.mrv")
    xdotool windowmove "$main" 0 24 windowsize "$main" 1100 700
    xdotool windowactivate "$main" 2>/dev/null || xdotool windowfocus "$main"
    pause 1
    # Rib > Chord (Nervure > Corde): a new chord, typed over the old one and accepted.
    keys "$([[ $language == english ]] && echo alt+r || echo alt+n)"
    keys Return
    pause 1
    xdotool key ctrl+a
    xdotool type --delay 80 "250"
    keys Return
    shot "modified_marker_$suffix"
    # The closed dialog leaves no window focused under twm: give it back.
    xdotool windowfocus "$main" 2>/dev/null || true
    keys ctrl+q
    shot "quit_prompt_$suffix"
    # Cancel keeps the window; the File menu lists the rib file just opened.
    keys Escape
    xdotool windowfocus "$main" 2>/dev/null || true
    keys alt+f
    shot "recent_rib_files_$suffix"
    keys Escape
    stop
done
