#!/usr/bin/env bash
# True scale of the printed template, measured on the PDF that morvaine-cli pdf
# writes through the print drivers: poppler turns each sheet into SVG and
# print_measure.py reads the strokes back in millimetres on the sheet.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1"
data="$2"
here="$(cd "$(dirname "$0")" && pwd)"
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
for tool in pdftocairo pdfinfo; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool (poppler-utils) is not installed"; exit 77; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A program folder of its own: the built-in page setup (A4, margins 10 / 15,
# overlap 20, print position 50 mm) and English texts.
mkdir -p "$work/home"
cp "$bin"/*.lng "$work/home/" 2>/dev/null
export HOME="$work"
unset DISPLAY WAYLAND_DISPLAY
cli() { "$bin/morvaine-cli" pdf --airfoil "$data/naca2412.dat" --home "$work/home" "$@"; }

fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# One sheet: a 200 mm chord.
cli --chord 200 -o "$work/one.pdf" >"$work/one.out" 2>"$work/one.err" || fail "200 mm chord: $(cat "$work/one.err")"
# Three landscape A4 sheets: a 600 mm chord.
cli --chord 600 -o "$work/three.pdf" >"$work/three.out" 2>"$work/three.err" || fail "600 mm chord: $(cat "$work/three.err")"
# Inches: margins 1/2 and 1/2, overlap 1, on Letter; a 24 in chord.
cli --unit in --chord 24 --paper Letter --top 1/2 --bottom 1/2 --overlap 1 --position 2 -o "$work/inch.pdf" \
    >"$work/inch.out" 2>"$work/inch.err" || fail "inch margins: $(cat "$work/inch.err")"

for f in one three inch; do
    [ -s "$work/$f.pdf" ] || continue
    "$py" "$here/print_measure.py" "$work/$f.pdf" >"$work/$f.json" || fail "$f.pdf could not be measured"
done

"$py" - "$work" <<'PY' || fails=$((fails + 1))
import json, os, sys
work = sys.argv[1]
bad = []
def check(ok, what):
    if not ok:
        bad.append(what)
def load(name):
    p = os.path.join(work, name + ".json")
    return json.load(open(p))["pages"] if os.path.exists(p) else None

TOL = 0.05  # mm
ENDS = 2 / 56.7  # the reference line runs one twip past each end of the chord

one = load("one")
if one is not None:
    check(len(one) == 1, "200 mm chord: %d sheets, expected 1" % len(one))
    p = one[0]
    check(abs(p["width"] - 297) < 0.5 and abs(p["height"] - 210) < 0.5,
          "200 mm chord: sheet %.1f x %.1f mm, expected landscape A4" % (p["width"], p["height"]))
    r = p["reference"]
    print("200 mm chord: reference line %.3f mm long, from %.3f mm" % (r["length"] - ENDS, r["x1"]))
    check(abs(r["length"] - ENDS - 200) <= TOL, "200 mm chord: reference line %.3f mm" % (r["length"] - ENDS))
    check(abs(r["x1"] - 10) <= TOL, "200 mm chord: starts %.3f mm from the edge, expected the 10 mm margin" % r["x1"])
    check(abs(r["y"] - 50) <= TOL, "200 mm chord: chord line %.3f mm from the top, expected 50" % r["y"])
    check(not p["crosses"], "200 mm chord: one sheet carries no crosses")

def tiled(name, pages, chord, origins, columns):
    sheets = load(name)
    if sheets is None:
        return
    check(len(sheets) == pages, "%s: %d sheets, expected %d" % (name, len(sheets), pages))
    positions = []
    for i, p in enumerate(sheets):
        r = p["reference"]
        check(p["width"] > p["height"], "%s sheet %d: portrait" % (name, i))
        check(abs(r["length"] - ENDS - chord) <= TOL, "%s sheet %d: chord %.3f mm" % (name, i, r["length"] - ENDS))
        if i < len(origins):
            check(abs(r["x1"] - origins[i]) <= TOL,
                  "%s sheet %d: leading edge at %.3f mm, expected %.1f" % (name, i, r["x1"], origins[i]))
        xs = sorted({round(c["x"], 3) for c in p["crosses"]})
        ys = sorted({round(c["y"], 3) for c in p["crosses"]})
        check(len(p["crosses"]) == 4, "%s sheet %d: %d crosses, expected 4" % (name, i, len(p["crosses"])))
        check(all(abs(c["vertical"] - 10) <= TOL and abs(c["horizontal"] - 10) <= TOL for c in p["crosses"]),
              "%s sheet %d: cross arms are not 10 mm" % (name, i))
        check(len(xs) == 2 and all(abs(a - b) <= TOL for a, b in zip(xs, columns)),
              "%s sheet %d: cross columns %s, expected %s" % (name, i, xs, columns))
        if i == 0:
            heights = ys
        check(ys == heights, "%s sheet %d: crosses at heights %s, sheet 0 at %s" % (name, i, ys, heights))
        # Chord positions (from the leading edge) under the two columns of crosses.
        positions.append((xs[0] - r["x1"], xs[-1] - r["x1"]) if xs else (None, None))
    for i in range(len(positions) - 1):
        right, left = positions[i][1], positions[i + 1][0]
        print("%s: crosses of sheets %d and %d at chord %.3f and %.3f mm" % (name, i, i + 1, right, left))
        check(right is not None and left is not None and abs(right - left) <= TOL,
              "%s: the right crosses of sheet %d and the left crosses of sheet %d mark different chord positions"
              % (name, i, i + 1))

# A4 10 / 15 / 20: each sheet advances 252 mm; crosses at 20/2 + 252 and 20/2.
tiled("three", 3, 600, [10, -242, -494], [10, 262])
# Letter 279.4 - 12.7 - 12.7 - 25.4 = 228.6 mm per sheet; crosses at 12.7 + 228.6 and 12.7.
tiled("inch", 3, 609.6, [12.7, 12.7 - 228.6, 12.7 - 2 * 228.6], [12.7, 241.3])

for b in bad:
    print("FAIL: " + b)
sys.exit(1 if bad else 0)
PY

grep -qx "sheets: 3" "$work/three.out" || fail "600 mm chord: $(cat "$work/three.out")"
grep -qx "printable length: 252 mm" "$work/three.out" || fail "600 mm chord: printable length not 252 mm"

# Refusals: nothing printable, or several sheets without overlap.
cli --chord 600 --top 150 --bottom 150 -o "$work/none.pdf" 2>"$work/none.err"
[ $? -eq 2 ] || fail "margins 150 / 150: expected exit 2"
[ -e "$work/none.pdf" ] && fail "margins 150 / 150: a PDF was written"
cli --chord 600 --overlap 0 -o "$work/nooverlap.pdf" 2>"$work/nooverlap.err"
[ $? -eq 2 ] || fail "600 mm without overlap: expected exit 2"
grep -q "3 sheets" "$work/nooverlap.err" || fail "600 mm without overlap: $(cat "$work/nooverlap.err")"
# An output folder that does not exist: a failure, and nothing left behind.
cli --chord 200 -o "$work/missing/x.pdf" 2>"$work/missing.err"
[ $? -eq 1 ] || fail "missing folder: expected exit 1"
ls -A "$work" | grep -q '\.tmp$' && fail "a temporary file was left behind"

[ $fails -eq 0 ] && echo "print scale: all checks passed"
exit $((fails > 0))
