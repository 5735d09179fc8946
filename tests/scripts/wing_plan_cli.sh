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

"$bin" wing --help | grep -c -- "--plan WING_FILE" >/dev/null; check "wing --help documents --plan" $?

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

# --- ribs square to the swept spar, half ribs -----------------------------------------
# The outer panel's ribs stand square to the spar, the centre panel gets half
# ribs ending at 40 % of their chord. Each square rib's ends are worked out
# here from the straight edges and spar line; its section keeps the heights of
# the rib in the line of flight at the same station (the run above).
sed -e 's/^ribs = 9/ribs = 9\nsquare_to = spar1/' -e 's/^ribs = 5/ribs = 5\nhalf_ribs = 40%/' \
    "$work/two-panel.wing" >"$work/square.wing"
out="$work/square"
"$bin" wing --home "$home" --plan "$work/square.wing" --dxf -o "$out" >"$work/msg" 2>"$work/err" &&
    "$bin" plan --home "$home" "$work/square.wing" -o "$work/square-plan.dxf" >/dev/null 2>>"$work/err"
checked=$?; check "square ribs: exit status $checked ($(cat "$work/err"))" "$checked"
"$python" - "$out" "$work/two" "$work/square-plan.dxf" <<'EOF'
import csv, math, sys, ezdxf
folder, flight, plan = sys.argv[1:4]
rows = {r["rib"]: r for r in csv.DictReader(open(f"{folder}/ribs.csv"))}
assert len(rows) == 17 and [f"H{k}" for k in range(1, 5)] == [k for k in rows if k.startswith("H")], list(rows)

def outline(path):
    pts, notches = [], []
    for e in ezdxf.readfile(path).modelspace():
        if e.dxftype() != "POLYLINE":
            continue
        p = [v.dxf.location for v in e.vertices]
        pts += p
        if e.dxf.layer == "LONG":
            notches.append(p)
    return pts, notches

n = math.hypot(1, 0.05)
ux, us = 1 / n, -0.05 / n  # square to the spar, which runs 0.05 aft per mm of span
ends = {}
for k in range(6, 13):
    S = (k - 1) * 50.0
    xs = 60 + 0.05 * S
    # Leading edge x = 0.125 (S - 200); trailing edge x = 200 - 0.075 (S - 200).
    t_le = (0.125 * (S - 200) - xs) / (ux - 0.125 * us)
    t_te = (200 - 0.075 * (S - 200) - xs) / (ux + 0.075 * us)
    length = t_te - t_le
    ends[k] = ((S + us * t_le, xs + ux * t_le), (S + us * t_te, xs + ux * t_te))
    row = rows[str(k)]
    assert abs(float(row["chord"]) - length) < 1e-3 and abs(float(row["spar1"]) + t_le) < 1e-3, (k, row, length)
    assert abs(float(row["le_offset"]) - ends[k][0][1]) < 1e-3 and float(row["station"]) == S, (k, row)
    pts, notches = outline(f"{folder}/two-panelR{k:02d}.dxf")
    xs_, ys_ = [p[0] for p in pts], [p[1] for p in pts]
    assert abs(max(xs_) - min(xs_) - length) <= 0.05, (k, max(xs_) - min(xs_), length)
    assert len(notches) == 2, (k, len(notches))
    for notch in notches:  # square to the spar: its own width, where the spar crosses
        centre, width = (notch[0][0] + notch[1][0]) / 2, abs(notch[1][0] - notch[0][0])
        assert abs(centre + t_le) <= 0.05 and abs(width - 6) <= 0.002, (k, centre, -t_le, width)
    fp, _ = outline(f"{flight}/two-panelR{k:02d}.dxf")
    fy = [p[1] for p in fp]
    assert abs((max(ys_) - min(ys_)) - (max(fy) - min(fy))) <= 0.05, (k, max(ys_) - min(ys_), max(fy) - min(fy))
for k in range(1, 5):
    # The template keeps the whole airfoil and draws the half rib's end across it.
    doc = ezdxf.readfile(f"{folder}/two-panelH{k:02d}.dxf")
    ends_ = [e for e in doc.modelspace().query('POLYLINE[layer=="COFFR"]')
             if len(e) == 2 and all(abs(v.dxf.location[0] - 80) <= 0.05 for v in e.vertices)]
    row = rows[f"H{k}"]
    assert float(row["station"]) == 50 * k - 25 and len(ends_) == 1, (k, row, len(ends_))

# In the plan each square rib's faces run from edge to edge, 1.5 mm apart, square to the spar.
msp = ezdxf.readfile(plan).modelspace()
ribs = [[(p[0], -p[1]) for p in e.points()] for e in msp.query('POLYLINE[layer=="NERV"]')]
assert len(ribs) == 17, len(ribs)
for k, ((u0, v0), (u1, v1)) in ends.items():
    near = [r for r in ribs if min(math.hypot(u - u0, v - v0) for u, v in r) < 1]
    assert len(near) == 1, (k, len(near))
    corners = near[0]
    front = [p for p in corners if math.hypot(p[0] - u0, p[1] - v0) < 1]
    rear = [p for p in corners if math.hypot(p[0] - u1, p[1] - v1) < 1]
    assert len(front) == 2 and len(rear) == 2, (k, corners)
    sides = sorted(front), sorted(rear)
    for a, b in zip(*sides):
        du, dv = b[0] - a[0], b[1] - a[1]
        assert abs(du * 1 + dv * 0.05) / math.hypot(du, dv) < 1e-4, (k, a, b)
    le = ((front[0][0] + front[1][0]) / 2, (front[0][1] + front[1][1]) / 2)
    assert math.hypot(le[0] - u0, le[1] - v0) < 0.05, (k, le, (u0, v0))
EOF
check "square ribs: length, notch and heights where the spar square crosses the edges; half ribs; the plan" $?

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
refuse "square to a spar that is not there" 's/^ribs = 9/ribs = 9\nsquare_to = spar2/' "26: \[panel2\] square_to"
refuse "half ribs ending outside their chord" 's/^ribs = 5/ribs = 5\nhalf_ribs = 210/' "15: \[panel1\] half_ribs"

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
