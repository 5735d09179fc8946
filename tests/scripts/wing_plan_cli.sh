#!/usr/bin/env bash
# `morvaine-cli wing --plan` end to end on the two example wing files, read
# back by ezdxf and checked against the planform computed here on its own:
# the elliptic half-wing's every rib measures the ellipse at its station (in
# its DXF outline, its airfoil file's title and ribs.csv), the two-panel
# wing's spar notches sit where the straight spar line crosses each rib, as
# wide as that oblique line cuts it.
# Then broken wing files: status 2, the refusal names file, line, section and
# key, and nothing is written. And the set's wing job writes ribs.csv too.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1/morvaine-cli"
data="$2"
examples="$(cd "$(dirname "$0")/../../docs/examples" && pwd)"
source "$(dirname "$0")/lib/checks.bash"
source "$(dirname "$0")/lib/needs.bash"

needs_python "ezdxf"
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home"
cp "$examples"/*.wing "$examples"/*.dat "$work/"

"$bin" wing --help | grep -q -- "--plan WING_FILE"; check "wing --help documents --plan" $?

# --- the elliptic half-wing -----------------------------------------------------------
out="$work/elliptic"
"$bin" wing --home "$home" --plan "$work/elliptic.wing" --dxf -o "$out" >"$work/msg" 2>"$work/err"
checked=$?; check "elliptic: exit status $checked ($(cat "$work/err"))" "$checked"
[ "$(ls "$out"/ellipticR??.dat | wc -l)" -eq 12 ] && [ "$(ls "$out"/ellipticR??.dxf | wc -l)" -eq 12 ] &&
    [ -s "$out/elliptic.txt" ] && [ -s "$out/ribs.csv" ]
check "elliptic: 12 airfoil files, 12 DXF files, the summary and ribs.csv" $?
"$python" - "$out" <<'EOF'
import csv, math, re, sys, ezdxf
folder = sys.argv[1]
rows = list(csv.DictReader(open(f"{folder}/ribs.csv")))
assert len(rows) == 12, len(rows)
for k in range(1, 13):
    # 12 ribs at an even pitch of 600/12 mm from the root, the tip left to its outline.
    station = (k - 1) * 50.0
    chord = 200 * math.sqrt(1 - (station / 600) ** 2)
    row = rows[k - 1]
    assert int(row["rib"]) == k and abs(float(row["station"]) - station) < 1e-3, row
    assert abs(float(row["chord"]) - chord) <= 0.05, (k, row["chord"], chord)
    # The quarter-chord line is straight: the leading edge lies a quarter of the chord lost behind the root's.
    assert abs(float(row["le_offset"]) - 0.25 * (200 - chord)) <= 0.05, (k, row["le_offset"])
    assert abs(float(row["spar1"]) - 0.25 * chord) <= 0.05, (k, row["spar1"])
    title = open(f"{folder}/ellipticR{k:02d}.dat").readline()
    m = re.search(r"Rib %d Chord : *([0-9 ]+\.[0-9]+)" % k, title)
    assert m and abs(float(m.group(1).replace(" ", "")) - chord) <= 0.05, (k, title)
    doc = ezdxf.readfile(f"{folder}/ellipticR{k:02d}.dxf")
    xs, notches = [], []
    for e in doc.modelspace():
        if e.dxftype() != "POLYLINE":
            continue
        pts = [v.dxf.location for v in e.vertices]
        xs += [p[0] for p in pts]
        if e.dxf.layer == "LONG":
            notches.append(pts)
    assert abs(max(xs) - min(xs) - chord) <= 0.05, (k, max(xs) - min(xs), chord)
    assert len(notches) == 1, (k, len(notches))
    centre = (notches[0][0][0] + notches[0][1][0]) / 2
    assert abs(centre - 0.25 * chord) <= 0.05, (k, centre)
    # The quarter-chord line is square to every rib: the cut is the spar's 6 mm.
    assert abs(abs(notches[0][1][0] - notches[0][0][0]) - 6) <= 0.01, (k, notches[0][:2])
EOF
check "elliptic: every rib's chord is the ellipse at its station (DXF, title, ribs.csv)" $?

# --- the two-panel wing ----------------------------------------------------------------
out="$work/two"
"$bin" wing --home "$home" --plan "$work/two-panel.wing" --dxf -o "$out" >"$work/msg" 2>"$work/err"
checked=$?; check "two-panel: exit status $checked ($(cat "$work/err"))" "$checked"
"$python" - "$out" <<'EOF'
import csv, sys, ezdxf
folder = sys.argv[1]
rows = list(csv.DictReader(open(f"{folder}/ribs.csv")))
# A straight centre panel of 200 mm (5 ribs), a tapered outer panel of 400 mm
# (9 ribs, the first on the joint) swept 50 mm at its tip; the spar from 60 mm
# behind the root's leading edge to 40 mm behind the tip's.
assert len(rows) == 13, len(rows)
le_tip = 50.0
for k in range(1, 14):
    s = (k - 1) * 50.0
    le = 0.0 if s <= 200 else le_tip * (s - 200) / 400
    chord = 200.0 if s <= 200 else 200 - 80 * (s - 200) / 400
    spar_x = 60 + (le_tip + 40 - 60) * s / 600
    want = spar_x - le
    doc = ezdxf.readfile(f"{folder}/two-panelR{k:02d}.dxf")
    notches, xs = [], []
    for e in doc.modelspace():
        if e.dxftype() != "POLYLINE":
            continue
        pts = [v.dxf.location for v in e.vertices]
        xs += [p[0] for p in pts]
        if e.dxf.layer == "LONG":
            notches.append(pts)
    assert abs(max(xs) - min(xs) - chord) <= 0.05, (k, max(xs) - min(xs), chord)
    assert len(notches) == 2, (k, len(notches))  # upper and lower
    for n in notches:
        centre = (n[0][0] + n[1][0]) / 2
        assert abs(centre - want) <= 0.05, (k, centre, want)
        # The spar line runs 30 mm aft over the 600 mm span: the cut across each rib is wider.
        width = abs(n[1][0] - n[0][0])
        assert abs(width - 6 * (1 + (30 / 600) ** 2) ** 0.5) <= 0.002, (k, width)
    assert abs(float(rows[k - 1]["spar1"]) - want) <= 0.001 and abs(float(rows[k - 1]["le_offset"]) - le) <= 0.001
# The tip rib is the tip airfoil, the joint rib the outer panel's root airfoil.
assert float(rows[12]["blend"]) == 1 and float(rows[4]["blend"]) == 0
EOF
check "two-panel: every rib's spar notches where the spar line crosses it" $?

# --- refusals: status 2, file:line: [section] key, nothing written -----------------------
refuse() {  # description, sed expression on two-panel.wing, expected "LINE: [section] key"
    sed "$2" "$work/two-panel.wing" >"$work/broken.wing"
    "$bin" wing --home "$home" --plan "$work/broken.wing" -o "$work/refused" >/dev/null 2>"$work/err"
    local status=$?
    [ "$status" -eq 2 ]; check "$1: status $status" $?
    grep -q "broken.wing:$3" "$work/err"; checked=$?; check "$1: names $3 ($(cat "$work/err"))" "$checked"
    [ ! -e "$work/refused" ]; check "$1: nothing written" $?
}
refuse "missing span" '/^span = 400/d' "16: \[panel2\] span"
refuse "chord 0" 's/^tip_chord = 120/tip_chord = 0/' "21: \[panel2\] tip_chord"
refuse "overlapping ribs" 's/^ribs = 5/stations = 0, 50, 50, 200/' "14: \[panel1\] stations"
"$bin" wing --home "$home" --plan "$work/none.wing" -o "$work/refused" >/dev/null 2>"$work/err"
[ $? -eq 2 ] && grep -q "none.wing: " "$work/err" && [ ! -e "$work/refused" ]
check "a wing file that is not there: status 2, named, nothing written" $?
refuse "unknown airfoil" 's/^tip_airfoil = naca0009.dat/tip_airfoil = naca0010.dat/' "19: \[panel2\] tip_airfoil"

# --- the set's wing job writes its rib table too ---------------------------------------
out="$work/set"
"$bin" wing --home "$home" --root "$data/naca2412.dat" --tip "$data/SD7003.dat" --root-chord 250 \
    --tip-chord 150 --ribs 2 --thicknesses 2,2,2,2 --gaps 98,98,98 -o "$out" >"$work/msg" 2>"$work/err"
checked=$?; check "set: exit status $checked ($(cat "$work/err"))" "$checked"
"$python" - "$out/ribs.csv" <<'EOF'
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
assert [float(r["station"]) for r in rows] == [0, 100, 200, 300], rows
assert [round(float(r["chord"]), 3) for r in rows] == [250, 216.667, 183.333, 150], rows
assert all(r["le_offset"] == "" for r in rows), rows
EOF
check "set: ribs.csv holds the variable spacing's stations and chords, no planform" $?

finish wing_plan_cli
