#!/usr/bin/env bash
# Jig tabs and the building board through morvaine-cli, read back by ezdxf.
# A 12-rib wing with 2 degrees of washout at the tip on one flat board: for
# every rib, where each tab's bottom must be so that the rib stands on the
# board with its twist is computed here from the chords and the twist alone,
# and looked for in the written DXF (0.05 mm); every cut part of the wing is
# one closed outline reaching down to its tabs. Then the refusals: status 2,
# the structure's message, nothing written.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1/morvaine-cli"
data="$2"
source "$(dirname "$0")/lib/checks.bash"

source "$(dirname "$0")/lib/needs.bash"
needs_python "ezdxf"
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home"
# 12 ribs (10 between root and tip), 250 mm to 150 mm.
panel=(--home "$home" --root "$data/naca2412.dat" --tip "$data/SD7003.dat" --root-chord 250 --tip-chord 150 --ribs 10)
name='naca2412&SD7003'
tabs=(--tab 15%,10,neck=4 --tab 70%,12 --board 20,20)

for c in dxf parts wing; do
    "$bin" $c --help | grep -c -- "--tab LOC" >/dev/null; check "$c --help names --tab" $?
done
"$bin" wing --help | grep -c -- "--tip-washout" >/dev/null; check "wing --help names --tip-washout" $?

out="$work/wing"
mkdir -p "$out"
"$bin" wing "${panel[@]}" "${tabs[@]}" --tip-washout 2 --dxf --parts dxf -o "$out" >"$work/msg" 2>"$work/err"
check "wing: exit status $? ($(cat "$work/err"))" $?

tab_bottoms() {  # folder, file name before R01.dxf
"$python" - "$1" "$2" <<'EOF'
import math, sys, ezdxf
folder, name = sys.argv[1], sys.argv[2]
h = 20.0                      # the root's leading edge above the board (--board 20,20: no pitch at the root)
bad = []
for k in range(1, 13):
    f = (k - 1) / 11          # ribs evenly spaced from root to tip
    chord = 250 - 100 * f
    w = math.radians(2.0 * f)  # washout: the trailing edge lifted
    # Standing on the board: the rib turned by w about its leading edge, held
    # h above the board. A rib point (x, y) is h + x sin w + y cos w above it,
    # so a tab's bottom at x lies where that is 0.
    def bottom(x):
        return -(h + x * math.sin(w)) / math.cos(w)
    want = []
    for centre, width in ((0.15 * chord, 10), (0.70 * chord, 12)):
        for x in (centre - width / 2, centre + width / 2):
            want.append((x, bottom(x)))
    doc = ezdxf.readfile(f"{folder}/{name}R{k:02d}.dxf")
    tabs = [[(v.dxf.location[0], v.dxf.location[1]) for v in e.vertices]
            for e in doc.modelspace() if e.dxftype() == "POLYLINE" and e.dxf.layer == "BASE" and len(e.vertices) <= 8]
    if len(tabs) != 2:
        bad.append((k, "tabs", len(tabs)))
        continue
    # Each tab's two lowest corners.
    found = [p for t in tabs for p in sorted(t, key=lambda p: p[1])[:2]]
    for x, y in want:
        d = min(math.hypot(x - a, y - b) for a, b in found)
        if d > 0.05:
            bad.append((k, round(x, 3), round(y, 3), round(d, 4)))
    # The board line itself, on the heel base's layer, passes under them.
    lines = [[v.dxf.location for v in e.vertices] for e in doc.modelspace()
             if e.dxftype() == "POLYLINE" and e.dxf.layer == "TALON"]
    if len(lines) != 1 or len(lines[0]) != 2:
        bad.append((k, "board lines", len(lines)))
    else:
        s, e = lines[0]
        if abs(s[1] - bottom(0)) > 0.05 or abs(e[1] - bottom(chord)) > 0.05:
            bad.append((k, "board", s[1], e[1]))
if bad:
    print("tab bottoms off the board:", bad)
    sys.exit(1)
EOF
}
tab_bottoms "$out" "$name"
check "wing: every rib's tab bottoms on the flat board with 2 degrees at the tip, to 0.05 mm" $?

# The same wing from a wing file giving its washout: each rib's board follows
# the washout the plan gives it, without --tip-washout.
cp "$data/naca2412.dat" "$work/"
cat >"$work/flat.wing" <<'WING'
[wing]
version = 1
name = flat
[panel1]
span = 550
root_airfoil = naca2412.dat
tip_airfoil = naca2412.dat
chord = taper
root_chord = 250
tip_chord = 150
washout = 2
ribs = 12
WING
"$bin" wing --home "$home" --plan "$work/flat.wing" "${tabs[@]}" --dxf -o "$work/flat" >"$work/msg" 2>"$work/err"
check "wing --plan: exit status $? ($(cat "$work/err"))" $?
tab_bottoms "$work/flat" flat
check "wing --plan: the wing file's washout puts every rib's tab bottoms on the flat board" $?
"$bin" wing --home "$home" --plan "$work/flat.wing" "${tabs[@]}" --tip-washout 1 -o "$work/flat2" >/dev/null 2>"$work/err"
[ $? -eq 2 ] && [ ! -e "$work/flat2" ]; check "wing --plan: --tip-washout beside the file's washout is refused" $?

"$python" - "$out" "$name" <<'EOF'
import sys, ezdxf
folder, name = sys.argv[1], sys.argv[2]
bad = []
for k in range(1, 13):
    doc = ezdxf.readfile(f"{folder}/{name}R{k:02d}-part.dxf")
    cut = [e for e in doc.modelspace() if e.dxf.layer == "CUT" and e.dxftype() == "LWPOLYLINE"]
    if not cut or not all(e.closed for e in cut):
        bad.append((k, "not closed"))
        continue
    # The part may be moved in its file: compare heights, from the rib's top
    # down to its lowest tab corner.
    template = ezdxf.readfile(f"{folder}/{name}R{k:02d}.dxf")
    base = [v.dxf.location[1] for e in template.modelspace() if e.dxftype() == "POLYLINE" and e.dxf.layer == "BASE"
            for v in e.vertices]
    outline = max(cut, key=lambda e: len(e))
    ys = [p[1] for p in outline.get_points()]
    # The outer outline (the airfoil, on BASE too) gives the top; the sheeting is off the part's top.
    want = max(base) - min(base)
    got = max(ys) - min(ys)
    if not (want - 3 < got <= want + 0.05):
        bad.append((k, got, want))
if bad:
    print("parts:", bad)
    sys.exit(1)
EOF
check "wing: every cut part is closed and reaches down to its tabs" $?

# --- one rib: level board, refusals ----------------------------------------------------
rib=(--home "$home" --airfoil "$data/naca2412.dat" --chord 200)
"$bin" dxf "${rib[@]}" --tab 30%,8 --board auto,washout=1 -o "$work/level.dxf" 2>"$work/err"
check "dxf: a level board with tabs is written ($(cat "$work/err"))" $?

refused() {  # description, words of the key's English text, command...
    local what="$1" words="$2"
    shift 2
    rm -f "$work/r.dxf"
    "$@" -o "$work/r.dxf" >/dev/null 2>"$work/err"
    local status=$?
    [ "$status" -eq 2 ] && [ ! -e "$work/r.dxf" ] && grep -qF "$words" "$work/err"
    check "$what: status $status, nothing written, '$words' ($(head -c 300 "$work/err"))" $?
}
refused "a tab outside the chord" "A jig tab must lie within the chord." \
    "$bin" dxf "${rib[@]}" --tab 198,10 --board 20,20
refused "tabs without a board" "Jig tabs need a board line" "$bin" dxf "${rib[@]}" --tab 50,10
refused "a board through the rib" "The board line must pass below the whole rib" \
    "$bin" dxf "${rib[@]}" --tab 50,10 --board 3,3
refused "tabs and a heel" "exclude each other" \
    "$bin" dxf "${rib[@]}" --tab 50,10 --board 20,20 --heel auto,30%,20
refused "a neck as wide as the tab" "neck must be narrower" "$bin" parts "${rib[@]}" --tab 50,10,neck=10 --board 20,20
out="$work/refused"
"$bin" wing "${panel[@]}" --tab 240,10 --board 20,20 -o "$out" >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq 2 ] && [ -z "$(ls -A "$out" 2>/dev/null)" ] && grep -qF "A jig tab must lie within the chord." "$work/err"
check "wing: a tab beyond a tip rib's chord refuses the job, nothing written (status $status)" $?

finish jig_tabs_cli
