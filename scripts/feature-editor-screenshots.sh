#!/usr/bin/env bash
# Screenshots of the spars and holes editors over a rib, in English and in
# French, played on a virtual X server with xdotool.
#
#   scripts/feature-editor-screenshots.sh [BIN_DIR] [OUT_DIR]
#
# The rib is tests/data/rib_two_spars.mrv (naca2412, two spars, one hole),
# opened from the command line; the language is chosen in the settings file.
# Needs xvfb-run, xdotool and ImageMagick's import.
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
keys() { xdotool key --delay 120 "$@"; pause; }
# The editor beside the rib: the window manager is absent, so place it ourselves.
shot() {
    xdotool windowmove "$2" 520 330
    pause 1
    import -window root "$out/$1.png"
    echo "    saved $1.png"
}

export LANG=C.UTF-8 LC_ALL=C.UTF-8
# language, the accelerators of Rib, Spars and Holes, the spars and holes captions
for run in "english r p h Spars Lightening" "francais n l t Longerons Trous"; do
    read -r lang rib spars holes sparsTitle holesTitle <<<"$run"
    program=$work/$lang
    mkdir -p "$program/airfoils" "$work/home-$lang"
    cp "$here/lang/english.lng" "$here/lang/francais.lng" "$program/"
    cp "$here/tests/data/naca2412.dat" "$program/airfoils/"
    cp "$here/tests/data/rib_two_spars.mrv" "$program/airfoils/rib.mrv"
    printf '[Language]\nLangue=%s\n[Repertoires]\nInstall=1\nRepProfil=%s/\nRepProfilevol=%s/\n' \
        "$lang" "$program/airfoils" "$program/airfoils" >"$program/morvaine.ini"

    echo "--- $lang"
    HOME=$work/home-$lang "$bin/morvaine" --home "$program" --no-splash "$program/airfoils/rib.mrv" &
    pid=$!
    main=$(window "naca2412")
    xdotool windowfocus "$main"
    pause
    keys "alt+$rib" "$spars"
    w=$(window "^$sparsTitle")
    shot "editor-spars-$lang" "$w"
    xdotool windowfocus "$w"
    keys Escape            # Close: nothing failed, so it closes
    xdotool windowfocus "$main"
    pause
    keys "alt+$rib" "$holes"
    w=$(window "^$holesTitle")
    shot "editor-holes-$lang" "$w"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
done
