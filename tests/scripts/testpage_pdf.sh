#!/usr/bin/env bash
# The printer test page that morvaine-cli testpage writes, rasterised by
# poppler (pdftoppm) and measured in pixels: one portrait page whose solid
# style line and black colour row run 75 mm from 30 mm off the sheet's left
# edge, each within 0.1 mm. Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1"
source "$(cd "$(dirname "$0")" && pwd)/lib/checks.bash"
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
for tool in pdftoppm pdfinfo; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool (poppler-utils) is not installed"; exit 77; }
done
need_built "$bin" morvaine-cli-qt

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
cp "$bin"/*.lng "$work/home/" 2>/dev/null
export HOME="$work"
unset DISPLAY WAYLAND_DISPLAY
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

"$bin/morvaine-cli" testpage --home "$work/home" -o "$work/page.pdf" >"$work/out" 2>"$work/err" ||
    { fail "testpage: $(cat "$work/err")"; exit 1; }
pages=$(pdfinfo "$work/page.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 1 ] || fail "$pages pages, expected 1"
read -r w h < <(pdfinfo "$work/page.pdf" | awk '/^Page size:/ {print $3, $5}')
"$py" -c "import sys; w, h = float('$w'), float('$h'); sys.exit(0 if w < h else 1)" || fail "not portrait: $w x $h pt"

# Refused: nothing written, status 2.
"$bin/morvaine-cli" testpage --home "$work/home" -o "$work/no.pdf" --paper Tabloid 2>/dev/null
[ $? = 2 ] || fail "an unknown paper is not refused with status 2"
[ -e "$work/no.pdf" ] && fail "a refused testpage wrote its file"

# 1200 dpi, grey; only the band 30 to 125 mm from the top, where the lines are.
dpi=1200
"$py" - "$work/page.pdf" "$dpi" <<'PY' || fails=$((fails + 1))
import subprocess, sys
pdf, dpi = sys.argv[1], int(sys.argv[2])
px = dpi / 25.4
top_mm, height_mm = 30, 95
y0 = round(top_mm * px)
raw = subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-y", str(y0), "-H", str(round(height_mm * px)),
                      "-x", "0", "-W", str(round(150 * px)), pdf], check=True, capture_output=True).stdout
# P5 header: magic, width, height, maxval, then the bytes.
parts = raw.split(maxsplit=4)
w, h, pixels = int(parts[1]), int(parts[2]), parts[4]

def dark_extent(y_mm):
    """First and last dark pixel (x, mm from the sheet's edge) within 0.3 mm of a row."""
    best = None
    for dy in range(-round(0.3 * px), round(0.3 * px) + 1):
        row = round(y_mm * px) - y0 + dy
        if not 0 <= row < h:
            continue
        line = pixels[row * w:(row + 1) * w]
        # Only the sample lines: the numbers sit left of 28 mm.
        xs = [x for x in range(round(28 * px), w) if line[x] < 128]
        if xs and (best is None or xs[-1] - xs[0] > best[1] - best[0]):
            best = (xs[0], xs[-1] + 1)
    return None if best is None else (best[0] / px, best[1] / px)

bad = []
for what, y in (("style 0 line", 35 + 16 * 4 + 4 + 2), ("colour 0 row", 35 + 2)):
    e = dark_extent(y)
    if e is None:
        bad.append(what + ": nothing drawn at %.1f mm" % y)
        continue
    start, end = e
    print("%s: from %.3f to %.3f mm, %.3f mm long" % (what, start, end, end - start))
    if abs((end - start) - 75) > 0.1:
        bad.append("%s is %.3f mm long, expected 75 +- 0.1" % (what, end - start))
    if abs(start - 30) > 0.1:
        bad.append("%s starts at %.3f mm, expected 30 +- 0.1" % (what, start))
for b in bad:
    print("FAIL:", b)
sys.exit(1 if bad else 0)
PY
[ "$fails" = 0 ] || exit 1
echo "test page: one portrait page, 75 mm lines measured"
