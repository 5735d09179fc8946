#!/usr/bin/env bash
# The page-setup window on a real X server (Xvfb), saved as pictures for a
# person to look at. Arguments: <bin dir> <tests/data dir> [output folder]
# Without an output folder the pictures go to a temporary folder and are only
# checked for being there; docs/screenshots is refreshed with
#   tests/scripts/print_screenshot.sh build/bin tests/data docs/screenshots
set -uo pipefail
bin="$1"
source "$(cd "$(dirname "$0")" && pwd)/lib/checks.bash"
out="${3:-}"
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
need_built "$bin" tst_page_setup_window
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dest="${out:-$work}"
mkdir -p "$dest"
dest="$(cd "$dest" && pwd)"
MORVAINE_SCREENSHOT_DIR="$dest" QT_QPA_PLATFORM=xcb HOME="$work" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/tst_page_setup_window" okWritesTheSettingsAndCancelPutsThemBack \
    printersOwnPaperSelectsOnePage >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
for f in page_setup.png page_setup_printer_paper.png; do
    [ -s "$dest/$f" ] || { echo "FAIL: $f was not written"; cat "$work/log"; exit 1; }
done
echo "screenshots in $dest"
