#!/usr/bin/env bash
# The three rib-set windows (tapered panel, full set, variable spacing), filled in, in English and French on a
# real X server (Xvfb), saved as pictures for a person to look at.
# Arguments: <bin dir> <tests/data dir> [output folder]
# Without an output folder the pictures go to a temporary folder and are only
# checked for being there; docs/screenshots is refreshed with
#   tests/scripts/ribset_screenshot.sh build/bin tests/data docs/screenshots
set -uo pipefail
bin="$1"
source "$(cd "$(dirname "$0")" && pwd)/lib/checks.bash"
out="${3:-}"
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
need_built "$bin" tst_rib_set_windows
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dest="${out:-$work}"
mkdir -p "$dest"
dest="$(cd "$dest" && pwd)"
MORVAINE_SCREENSHOT_DIR="$dest" QT_QPA_PLATFORM=xcb HOME="$work" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/tst_rib_set_windows" screenshotsInBothLanguages \
    >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
for f in ribset_taper_en ribset_taper_fr ribset_full_en ribset_full_fr ribset_variable_en ribset_variable_fr; do
    [ -s "$dest/$f.png" ] || { echo "FAIL: $f.png was not written"; cat "$work/log"; exit 1; }
done
echo "screenshots in $dest"
