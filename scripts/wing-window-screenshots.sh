#!/usr/bin/env bash
# The Utilities > Wing window in docs/screenshots: the elliptic and the
# two-panel example wings with their plans, in English and French (the
# elliptic one with its files to make ticked: PDF, stock sheets, cut parts,
# the full-size plan), and a refused value (played under Xvfb by
# tst_wing_window).
# Usage: scripts/wing-window-screenshots.sh [build dir]   (from the source folder)
set -euo pipefail
build="${1:-build}"
dest="$(pwd)/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
MORVAINE_SCREENSHOT_DIR="$dest" QT_QPA_PLATFORM=xcb HOME="$work" \
    xvfb-run -a -s "-screen 0 1400x1000x24" "$build/bin/tst_wing_window" bothWingsInBothLanguages aTypedValueIsJudgedAtOnce >/dev/null
echo "pictures in $dest"
