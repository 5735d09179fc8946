#!/usr/bin/env bash
# Pictures of the mended windows in docs/screenshots, played under Xvfb by the
# widget tests that check them:
#   editor-spars-after-add.png   the spars editor after Add (the typed spar kept) beside the rib
#   wing_summary_open_en.png     the full set with "make every rib's template" ticked and the
#                                job's summary left open 10 s: no progress box over it
#   oblique_rib_{en,fr}.png      the oblique rib dialog saying which rib each mode writes
# Usage: scripts/mends-screenshots.sh [build dir]   (from the source folder)
set -euo pipefail
build="${1:-build}"
dest="$(pwd)/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run() {  # test binary, test function
    MORVAINE_SCREENSHOT_DIR="$dest" QT_QPA_PLATFORM=xcb HOME="$work" \
        xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/$1" "$2" >"$work/log" 2>&1 ||
        { cat "$work/log"; exit 1; }
}
run tst_feature_editor_windows sparsTypedBeforeAddAreKeptAndDrawn
run tst_wing_job_window noProgressOverTheJobsBoxes:summary
run tst_angle_tool_windows screenshots
for f in editor-spars-after-add wing_summary_open_en oblique_rib_en oblique_rib_fr; do
    [ -s "$dest/$f.png" ] || { echo "FAIL: $f.png was not written"; exit 1; }
done
echo "pictures in $dest"
