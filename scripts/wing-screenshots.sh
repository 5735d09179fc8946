#!/usr/bin/env bash
# The whole-wing pictures in docs/screenshots: the full set's dialog with its
# option ticked and its progress (played under Xvfb by tst_wing_job_window),
# and one nested sheet of the README's example drawn by LibreCAD's dxf2pdf.
# Usage: scripts/wing-screenshots.sh [build dir]   (from the source folder)
set -euo pipefail
build="${1:-build}"
dest="$(pwd)/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
MORVAINE_SCREENSHOT_DIR="$dest" QT_QPA_PLATFORM=xcb HOME="$work" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/tst_wing_job_window" \
    tickedItMakesEveryRibsFilesThroughTheProgress >/dev/null
mkdir -p "$work/wing" "$work/home"
"$build/bin/morvaine-cli" wing --home "$work/home" --root tests/data/naca2412.dat --tip tests/data/SD7003.dat \
    --root-chord 250 --tip-chord 150 --ribs 10 --sheeting 1.5 --spar 25%,6,3,upper=sheeting --hole 45%,8 \
    --sheet 600x300 -o "$work/wing" >/dev/null
cp "$work/wing/naca2412&SD7003-sheet01.dxf" "$work/sheet.dxf"
QT_QPA_PLATFORM=offscreen librecad dxf2pdf -a "$work/sheet.dxf" >/dev/null 2>&1
pdftoppm -r 110 -png -singlefile "$work/sheet.pdf" "$work/sheet"
convert "$work/sheet.png" -trim +repage -bordercolor white -border 10 "$dest/wing_nested_sheet.png"
echo "pictures in $dest"
