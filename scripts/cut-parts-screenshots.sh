#!/usr/bin/env bash
# The cut parts as a laser user first sees them, in docs/screenshots: one
# rib's DXF opened in LibreCAD and a nested sheet's SVG opened in Inkscape,
# each under Xvfb and photographed whole.
# Usage: scripts/cut-parts-screenshots.sh [build dir]   (from the source folder)
set -euo pipefail
build="${1:-build}"
dest="$(pwd)/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cli="$build/bin/morvaine-cli"
mkdir -p "$work/home" "$work/wing" "$dest"
"$cli" parts --home "$work/home" --airfoil tests/data/clarky.dat --chord 200 --sheeting 1.5 --le 4 --te 12 \
    --spar 40,5,4,upper=sheeting,lower=none --spar 130,4,3,kind=parallel,upper=none,lower=airfoil \
    --spar 95,6,0,kind=round,upper=sheeting,lower=none,offset=5 --hole 65,8 --hole 115,12,4,shape=rect \
    --kerf 0.2 -o "$work/rib.dxf"
"$cli" wing --home "$work/home" --root tests/data/naca2412.dat --tip tests/data/SD7003.dat --root-chord 250 \
    --tip-chord 150 --ribs 10 --sheeting 1.5 --le 4 --te 10 --spar 25%,5,3,upper=sheeting,lower=none \
    --spar 60%,4,3,kind=parallel,upper=none,lower=airfoil --hole 40%,6 --parts svg --kerf 0.2 --sheet 400x200 \
    -o "$work/wing" >/dev/null
cp "$work/wing/naca2412&SD7003-sheet01.svg" "$work/sheet.svg"

# LibreCAD's first-start questions answered: millimetres, English.
mkdir -p "$work/home/.config/LibreCAD"
printf '[Startup]\nFirstLoad=0\n[Defaults]\nUnit=Millimeter\n' >"$work/home/.config/LibreCAD/LibreCAD.conf"

# Starts a program on a fresh X server, waits for it to draw, types the keys
# given (xdotool's names, to fit the drawing to the window), photographs the screen.
shoot() {  # picture, seconds to wait, keys, command...
    local picture="$1" wait="$2" keys="$3"
    shift 3
    HOME="$work/home" xvfb-run -a -s "-screen 0 1400x1000x24" bash -c '
        "$@" >/dev/null 2>&1 &
        pid=$!
        sleep '"$wait"'
        if [ -n "'"$keys"'" ] && command -v xdotool >/dev/null; then
            xdotool key --delay 200 '"$keys"'
            sleep 3
        fi
        import -window root "'"$picture"'"
        kill $pid 2>/dev/null || true' _ "$@"
}
# LibreCAD: "za" on its command line is Zoom Auto.
shoot "$dest/cut_parts_librecad.png" 15 "z a Return" librecad "$work/rib.dxf"
# Inkscape: 5 fits the page to the window.
shoot "$dest/cut_parts_inkscape.png" 70 "5" inkscape "$work/sheet.svg"
echo "pictures in $dest"
