#!/usr/bin/env bash
# The margin labels of a printed template, read back from the PDF by poppler:
# a 400 mm NACA 2412 over two A4 sheets, each rasterised at 600 dpi. On each
# sheet the scale bar (the longest dark run in the band below the template)
# must measure 50 +- 0.1 mm, and pdftotext must find the airfoil, the chord
# and "Sheet i of 2". With --no-labels the band stays blank.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1"
data="$2"
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
source "$(dirname "$0")/lib/needs.bash"
needs_tools poppler-utils pdftoppm pdftotext
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
cp "$bin"/*.lng "$work/home/" 2>/dev/null
export HOME="$work"
unset DISPLAY WAYLAND_DISPLAY
cli() { "$bin/morvaine-cli" pdf --airfoil "$data/naca2412.dat" --home "$work/home" --chord 400 "$@"; }

fails=0
check() { [ "$2" -eq 0 ] || { echo "FAIL: $1"; fails=$((fails + 1)); }; }

cli -o "$work/labels.pdf" >"$work/labels.out" 2>"$work/labels.err"
checked=$?; check "labels.pdf: status $checked ($(cat "$work/labels.err"))" "$checked"
grep -q "^sheets: 2" "$work/labels.out"; checked=$?; check "two sheets: $(cat "$work/labels.out")" "$checked"
[ ! -s "$work/labels.err" ]; checked=$?; check "nothing said when there is room: $(cat "$work/labels.err")" "$checked"
cli --no-labels -o "$work/plain.pdf" >/dev/null 2>"$work/plain.err"
checked=$?; check "plain.pdf: status $checked ($(cat "$work/plain.err"))" "$checked"

pdftotext -layout "$work/labels.pdf" "$work/labels.txt"
for i in 1 2; do
    grep -q "naca2412 *Chord : 400 mm *Sheet $i of 2" "$work/labels.txt"
    checked=$?; check "sheet $i label: $(tr '\n' ' ' <"$work/labels.txt")" "$checked"
done
grep -q "50 mm" "$work/labels.txt"; check "the bar's length is written" $?

pdftoppm -r 600 -gray -aa no -aaVector no "$work/labels.pdf" "$work/labels"
pdftoppm -r 600 -gray -aa no -aaVector no "$work/plain.pdf" "$work/plain"
"$py" - "$work" <<'PY' || fails=$((fails + 1))
import glob, os, sys

DPI = 600
MM = 25.4 / DPI

def pgm(path):
    data = open(path, "rb").read()
    parts, pos = [], 0
    while len(parts) < 4:  # magic, width, height, maxval; comments are not written by pdftoppm
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        parts.append(data[start:pos])
    assert parts[0] == b"P5", path
    w, h = int(parts[1]), int(parts[2])
    return w, h, data[pos + 1:pos + 1 + w * h]

def longest_run(w, h, px, top_mm):
    """Longest run of dark pixels along a row, in the rows below top_mm."""
    dark = bytes(1 if v < 128 else 0 for v in range(256))
    best = 0
    for y in range(int(top_mm / MM), h):
        row = px[y * w:(y + 1) * w].translate(dark)
        best = max(best, max(len(r) for r in row.split(b"\x00")))
    return best

bad = []
work = sys.argv[1]
# A 400 mm NACA 2412 at the 50 mm print position reaches about 10 mm below
# the chord line, the crosses 43 mm: from 150 mm down the sheet is the labels' band.
BAND = 150
for kind in ("labels", "plain"):
    pages = sorted(glob.glob(os.path.join(work, kind + "-*.pgm")))
    if len(pages) != 2:
        bad.append("%s: %d sheets rasterised, expected 2" % (kind, len(pages)))
    for i, page in enumerate(pages):
        w, h, px = pgm(page)
        run = longest_run(w, h, px, BAND) * MM
        if kind == "labels":
            # The dark run reaches the outer edges of the end ticks: the bar is
            # the run less one pen width (a screen pixel, 1/96 in), tick centre to tick centre.
            run -= 25.4 / 96
            print("sheet %d: scale bar %.3f mm" % (i + 1, run))
            if abs(run - 50) > 0.1:
                bad.append("sheet %d: scale bar %.3f mm, expected 50 +- 0.1" % (i + 1, run))
        elif run > 0:
            bad.append("--no-labels sheet %d: %.3f mm drawn in the labels' band" % (i + 1, run))
for b in bad:
    print("FAIL: " + b)
sys.exit(1 if bad else 0)
PY

[ "$fails" -eq 0 ] && echo "pdf margin labels: OK"
exit "$fails"
