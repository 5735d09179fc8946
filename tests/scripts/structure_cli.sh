#!/usr/bin/env bash
# Sheeting stopped at the spar with capstrips behind, the control-surface cut
# and the half rib through morvaine-cli: the parts file holds two closed
# contours for a rib cut at its hinge, a half rib's part ends at its location,
# the template DXF steps its inner line where each sheeting run ends and starts,
# a wing's half ribs carry their end's slant; the rules' refusals end the
# command with status 2 and write nothing.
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
rib=(--home "$home" --airfoil "$data/naca2412.dat" --chord 200 --sheeting 1.5 --te 0)

"$bin" dxf --help | grep -c -- "--hinge LOC" >/dev/null; check "dxf --help names --hinge" $?

"$bin" parts "${rib[@]}" --spar 25%,6,6 --hinge 75%,gap=2,bevel=30 -o "$work/cut.dxf" 2>"$work/err"
check "parts with a hinge cut: status $? ($(cat "$work/err"))" $?
"$python" - "$work/cut.dxf" <<'EOF'
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
cut = [e for e in doc.modelspace() if e.dxf.layer == "CUT" and e.dxftype() == "LWPOLYLINE"]
assert len(cut) == 2, len(cut)
assert all(e.closed for e in cut)
boxes = sorted((min(p[0] for p in e.get_points()), max(p[0] for p in e.get_points())) for e in cut)
# The wing rib ends at 149 mm, the aileron's bevelled front starts at 151 mm.
assert abs(boxes[0][1] - 149) < 0.01 and abs(boxes[1][0] - 151) < 0.01, boxes
EOF
check "parts: the wing rib and the control surface, two closed contours 2 mm apart" $?

"$bin" parts "${rib[@]}" --half-rib 30% -o "$work/half.svg" 2>"$work/err"
check "parts: a half rib ($(cat "$work/err"))" $?

"$bin" dxf "${rib[@]}" --upper-sheeting-to 30% --lower-sheeting-to 40 --upper-sheeting-from 80% --capstrip 6,0.5 \
    -o "$work/d.dxf" 2>"$work/err"
check "dxf with stopped sheeting ($(cat "$work/err"))" $?
"$python" - "$work/d.dxf" <<'EOF'
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
steps = []
for e in doc.modelspace():
    if e.dxf.layer != "COFFR" or e.dxftype() != "POLYLINE" or len(e.vertices) != 2:
        continue
    a, b = (v.dxf.location for v in e.vertices)
    if abs(a[0] - b[0]) < 1e-9 and abs(abs(a[1] - b[1]) - 1.0) < 1e-6:
        steps.append(round(a[0], 6))
# A 1 mm step (1.5 mm sheeting, 0.5 mm capstrip) at 60 mm on top and 40 mm below, and
# back at 160 mm where the upper surface is sheeted again.
assert sorted(steps) == [40.0, 60.0, 160.0], steps
EOF
check "dxf: the inner lines step by the capstrip's difference where each sheeting run ends and starts" $?

# --- a wing with half ribs -------------------------------------------------------------
out="$work/wing"
mkdir -p "$out"
"$bin" wing --home "$home" --root "$data/naca2412.dat" --tip "$data/SD7003.dat" --root-chord 250 --tip-chord 150 \
    --ribs 10 --spar 30%,6,4 --half-rib 33%,slant=10 --half-ribs --dxf -o "$out" >/dev/null 2>"$work/err"
check "wing --half-ribs: status $? ($(cat "$work/err"))" $?
"$python" - "$out" 'naca2412&SD7003' <<'EOF'
import math, os, sys, ezdxf
folder, name = sys.argv[1], sys.argv[2]
bad = []
def end_lines(doc, x):
    # The end's top at x, its bottom 10 degrees aft of it.
    lines = []
    for e in doc.modelspace():
        if e.dxf.layer != "COFFR" or e.dxftype() != "POLYLINE" or len(e.vertices) != 2:
            continue
        (x1, y1, _), (x2, y2, _) = (v.dxf.location for v in e.vertices)
        if abs(x1 - x) < 0.05 and y1 > y2 and abs((x2 - x1) - (y1 - y2) * math.tan(math.radians(10))) < 0.01:
            lines.append(e)
    return lines
for k in range(1, 13):  # the full ribs stay whole: no end line
    chord = 250 - 100 * (k - 1) / 11
    if end_lines(ezdxf.readfile(f"{folder}/{name}R{k:02d}.dxf"), 0.33 * chord):
        bad.append(("R", k))
for k in range(1, 12):  # halfway between ribs k and k + 1, ending at 33 % of its own chord
    doc = ezdxf.readfile(f"{folder}/{name}H{k:02d}.dxf")
    chord = 250 - 100 * (k - 0.5) / 11
    outline = max((e for e in doc.modelspace() if e.dxf.layer == "BASE" and e.dxftype() == "POLYLINE"),
                  key=lambda e: len(e.vertices))
    xs = [v.dxf.location[0] for v in outline.vertices]
    if abs(max(xs) - min(xs) - chord) > 0.05:
        bad.append(("H chord", k, max(xs) - min(xs), chord))
    if len(end_lines(doc, 0.33 * chord)) != 1:
        bad.append(("H end", k))
if os.path.exists(f"{folder}/{name}H12.dxf"):
    bad.append("a twelfth half rib")
if bad:
    print(bad)
    sys.exit(1)
EOF
check "wing --half-ribs: 11 half ribs halfway in chord, each ending at 33 % of it slanted 10 degrees; the full ribs whole" $?
"$bin" wing --home "$home" --root "$data/naca2412.dat" --tip "$data/SD7003.dat" --root-chord 250 --tip-chord 150 \
    --ribs 10 --half-ribs -o "$work/nohalf" >/dev/null 2>"$work/err"
[ $? -eq 2 ] && grep -q -- "--half-rib LOC" "$work/err"; check "wing --half-ribs without --half-rib is refused" $?

refused() {  # description, words of the key's English text, command...
    local what="$1" words="$2"
    shift 2
    rm -f "$work/r.dxf"
    "$@" -o "$work/r.dxf" >/dev/null 2>"$work/err"
    local status=$?
    [ "$status" -eq 2 ] && [ ! -e "$work/r.dxf" ] && grep -qF "$words" "$work/err"
    check "$what: status $status, nothing written, '$words' ($(head -c 300 "$work/err"))" $?
}
refused "a hinge in a spar notch" "The hinge line passes through a spar notch" \
    "$bin" dxf "${rib[@]}" --spar 150,6,6 --hinge 151
refused "a capstrip thicker than the rib" "The capstrip is thicker than the rib is deep" \
    "$bin" parts "${rib[@]}" --upper-sheeting-to 30% --capstrip 6,13
refused "a bevel beyond 45 degrees" "between 0 and 45 degrees" "$bin" dxf "${rib[@]}" --hinge 75%,bevel=50
refused "sheeting past the trailing edge" "The sheeting must end within the chord." \
    "$bin" dxf "${rib[@]}" --lower-sheeting-to 210
refused "a half rib beyond the chord" "A half rib must end within the chord." "$bin" dxf "${rib[@]}" --half-rib 101%
refused "a second run without a stop" "A second sheeting run needs the sheeting to stop" \
    "$bin" parts "${rib[@]}" --lower-sheeting-from 80%
refused "a second run ahead of its stop" "must start behind where the sheeting stops" \
    "$bin" dxf "${rib[@]}" --upper-sheeting-to 50% --upper-sheeting-from 40%
refused "a half rib's end slanted 70 degrees" "leans at most 60 degrees" "$bin" png "${rib[@]}" --half-rib 40%,slant=70
refused "a slant that is no number" "slant=" "$bin" dxf "${rib[@]}" --half-rib 40%,slant=x

finish structure_cli
