#!/usr/bin/env bash
# Screenshots of the chord, V-notch square, levelling heel, foam-template and
# inserted-text dialogs over a rib, in English and in French, played on a
# virtual X server with xdotool: each dialog is typed into and applied, so
# the rib behind shows the heel, the text and then the foam template.
#
#   scripts/rib-dialog-screenshots.sh [BIN_DIR] [OUT_DIR]
#
# The rib is tests/data/rib_two_spars.mrv (naca2412, two spars, one hole).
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
# Replaces the focused field's text.
field() { keys ctrl+a; xdotool type --delay 80 -- "$1"; pause 0.3; }
# The dialog below the rib: the window manager is absent, so place it ourselves.
shot() {
    xdotool windowmove "$2" 480 "${3:-420}"
    pause 1
    import -window root "$out/$1.png"
    echo "    saved $1.png"
}

export LANG=C.UTF-8 LC_ALL=C.UTF-8
# language; accelerators of Rib, Chord, Leading edge, V-notch square, heel, Foam
# layout, template, View, Insert text; the five captions' beginnings
for run in "english r c l v e l t v x Chord Leading Levelling Foam Insert" \
           "francais n c b e m g d h t Corde Encoche Talon Gabarit Ins"; do
    read -r lang rib chord le square heel foamMenu foam viewMenu text \
        chordTitle squareTitle heelTitle foamTitle textTitle <<<"$run"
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

    # The chord: modal, shown and cancelled.
    keys "alt+$rib" "$chord"
    w=$(window "^$chordTitle")
    shot "dialog-chord-$lang" "$w"
    keys Escape
    xdotool windowfocus "$main"; pause

    # The heel: lengths and washout typed, applied (Enter), then OK.
    keys "alt+$rib" "$heel"
    w=$(window "^$heelTitle")
    xdotool windowfocus "$w"; pause
    keys Tab; field "60%"; keys Tab; field "10"; keys Tab; field "2"; keys Return
    shot "dialog-heel-$lang" "$w"
    keys Tab space
    xdotool windowfocus "$main"; pause

    # The inserted text: the automatic text placed and applied, then OK.
    keys "alt+$viewMenu" "$text"
    w=$(window "^$textTitle")
    xdotool windowfocus "$w"; pause
    keys Tab; field "20"; keys Tab; field "-14"; keys Return
    shot "dialog-text-$lang" "$w"
    keys Tab Tab space
    xdotool windowfocus "$main"; pause

    # The V-notch square over the heel and the text.
    keys "alt+$rib" "$le" "$square"
    w=$(window "^$squareTitle")
    xdotool windowfocus "$w"; pause
    field "8"; keys Tab; field "4"; keys Return
    shot "dialog-square-$lang" "$w"
    keys Escape
    xdotool windowfocus "$main"; pause

    # The foam template replaces the heel.
    keys "alt+$foamMenu" "$foam"
    w=$(window "^$foamTitle")
    xdotool windowfocus "$w"; pause
    field "12"; keys Tab; field "10"; keys Tab; field "15"; keys Tab; field "0.5"; keys Tab; field "30"
    keys Tab; field "2"; keys Return
    shot "dialog-foam-$lang" "$w" 470
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
done
