#!/usr/bin/env bash
# The comparison, the simple plot and the thickness and camber view with its
# dialog on a real X server (Xvfb), saved as pictures for a person to look
# at, with each view's printed PDF.
# Arguments: <bin dir> <tests/data dir> [output folder]
# Without an output folder the files go to a temporary folder and are only
# checked for being there; docs/screenshots is refreshed with
#   tests/scripts/airfoil_views_screenshot.sh build/bin tests/data docs/screenshots
set -uo pipefail
bin="$1"
source "$(cd "$(dirname "$0")" && pwd)/lib/checks.bash"
out="${3:-}"
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
need_built "$bin" tst_airfoil_views
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dest="${out:-$work}"
mkdir -p "$dest"
dest="$(cd "$dest" && pwd)"
MORVAINE_SCREENSHOT_DIR="$dest" QT_QPA_PLATFORM=xcb HOME="$work" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/tst_airfoil_views" \
    >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
for f in airfoil_compare.png airfoil_simple_plot.png airfoil_thickness_camber.png \
         airfoil_thickness_camber_dialog.png airfoil_compare.pdf airfoil_simple_plot.pdf airfoil_thickness_camber.pdf; do
    [ -s "$dest/$f" ] || { echo "FAIL: $f was not written"; cat "$work/log"; exit 1; }
done
echo "screenshots in $dest"
