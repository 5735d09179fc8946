#!/usr/bin/env bash
# "Repair and open" on a virtual X server: HD14.dat (first X 1.00002) is
# refused, the refusal offers the repair, the repaired copy opens.
#
#   scripts/repair-screenshots.sh [BIN_DIR] [OUT_DIR]
#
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
program=$work/program
mkdir -p "$program/airfoils" "$work/home"
cp "$here/lang/english.lng" "$here/lang/francais.lng" "$program/"
cp "$here/tests/data/HD14.dat" "$program/airfoils/"

pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

pause() { sleep "${1:-0.6}"; }
shot() {
    pause 0.8
    import -window root "$out/$1.png"
    [[ "${2:-}" == trim ]] && convert "$out/$1.png" -trim +repage -bordercolor black -border 12 "$out/$1.png"
    echo "    saved $1.png"
}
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
focus() { xdotool windowfocus "$1"; pause 0.3; }
keys() { xdotool key --delay 120 "$@"; pause; }

export LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME=$work/home
"$bin/morvaine" --home "$program" --no-splash &
pid=$!

w=$(window "Select your Language")
focus "$w"
keys alt+Down
keys Home Return       # english, the first of the list
keys Return            # OK
main=$(window "^Morvaine$")
pause 1

focus "$main"
keys alt+f a
w=$(window "Open an airfoil file")
focus "$w"
pause 1
xdotool mousemove 510 283 click 1   # HD14.dat, second in the file list: the reader refuses it
pause 1
keys Return            # OK on the refusal
xdotool mousemove 877 566 click 1   # Open: the refusal now offers the repair
pause 1
shot 20-repair-offer trim
keys Return            # Repair and open (the default)
pause 1
shot 21-repaired-told trim
keys Return
main=$(window "HD14-repaired")
pause 1
shot 22-repaired-rib
test -s "$program/airfoils/HD14-repaired.dat" || { echo "no repaired copy written" >&2; exit 1; }
head -3 "$program/airfoils/HD14-repaired.dat"
