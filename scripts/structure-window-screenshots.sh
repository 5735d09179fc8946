#!/usr/bin/env bash
# The structure window's four pages (jig tabs, sheeting and capstrips,
# control surface, half rib) filled in, in English and in French, played
# under Xvfb by tst_rib_dialog_windows. Pictures in docs/screenshots/dialog-structure-*.png.
# Usage: scripts/structure-window-screenshots.sh [build dir]   (from the source folder)
set -euo pipefail
build="${1:-build}"
dest="$(pwd)/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
MORVAINE_SCREENSHOT_DIR="$dest" QT_QPA_PLATFORM=xcb HOME="$work" \
    xvfb-run -a -s "-screen 0 1400x1000x24" "$build/bin/tst_rib_dialog_windows" structureScreenshots >/dev/null
echo "pictures in $dest"
