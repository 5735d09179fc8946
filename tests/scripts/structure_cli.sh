#!/usr/bin/env bash
# Sheeting stopped at the spar with capstrips behind, the control-surface cut
# and the half rib through morvaine-cli: the parts file holds two closed
# contours for a rib cut at its hinge, a half rib's part ends at its location,
# the template DXF steps its inner line where the sheeting ends; the rules'
# refusals end the command with status 2 and write nothing.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1/morvaine-cli"
data="$2"
source "$(dirname "$0")/lib/checks.bash"

python=""
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import ezdxf' >/dev/null 2>&1; then python="$candidate"; break; fi
done
if [ -z "$python" ]; then
    echo "FAIL: no python3 here imports ezdxf (Debian package python3-ezdxf)"
    exit 1
fi
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home"
rib=(--home "$home" --airfoil "$data/naca2412.dat" --chord 200 --sheeting 1.5 --te 0)

"$bin" dxf --help | grep -q -- "--hinge LOC"; check "dxf --help names --hinge" $?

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

"$bin" dxf "${rib[@]}" --upper-sheeting-to 30% --lower-sheeting-to 40 --capstrip 6,0.5 -o "$work/d.dxf" 2>"$work/err"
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
# A 1 mm step (1.5 mm sheeting, 0.5 mm capstrip) at 60 mm on top and 40 mm below.
assert sorted(steps) == [40.0, 60.0], steps
EOF
check "dxf: the inner lines step by the capstrip's difference where each sheeting ends" $?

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

finish structure_cli
