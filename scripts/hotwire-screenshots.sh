#!/usr/bin/env bash
# The hot-wire pictures in docs/screenshots: the preview of a tapered, swept
# panel with washout and two spar slots as morvaine-cli hotwire draws it.
# Usage: scripts/hotwire-screenshots.sh [build dir]   (from the source folder)
set -euo pipefail
build="${1:-build}"
dest="$(pwd)/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
QT_QPA_PLATFORM=offscreen "$build/bin/morvaine-cli" hotwire --home "$work/home" \
    --root tests/data/clarky.dat --tip tests/data/naca2412.dat --root-chord 210 --tip-chord 140 --span 600 \
    --sweep 45 --washout 2.5 --kerf-root 0.6 --kerf-tip 0.8 --machine-width 1000 --block-offset 150 \
    --spar 60,8,6 --spar 70,6,4,bottom --name "Left outer panel" \
    -o "$work/core.nc" --preview "$dest/hotwire_preview.png" >/dev/null
echo "pictures in $dest"
