#!/usr/bin/env bash
# `morvaine-cli wing --parts`: a 12-rib panel as cut parts, one file per rib,
# and nested on stock sheets by their real outlines: read back with ezdxf and
# measured with shapely, no two parts closer than the kerf (nor the 2 mm
# gap) and every part inside its sheet; a rib that cannot be cut refuses the
# whole job with status 2 and nothing written.
# Arguments: <bin dir> <tests/data dir>. Exit 77 when no python3 here imports
# both ezdxf and shapely (Debian: python3-ezdxf, python3-shapely).
set -uo pipefail
bin="$1/morvaine-cli"
data="$2"
source "$(dirname "$0")/lib/checks.bash"
source "$(dirname "$0")/lib/needs.bash"
needs_python "ezdxf, shapely"
export QT_QPA_PLATFORM=no-such-platform
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
panel=(--home "$work/home" --root "$data/naca2412.dat" --tip "$data/SD7003.dat" --root-chord 250 --tip-chord 150
       --ribs 10 --sheeting 1.5 --le 4 --te 10 --spar 25%,5,3,upper=sheeting --spar 60%,4,3,kind=parallel,lower=airfoil
       --hole 40%,6)
name='naca2412&SD7003'

mkdir -p "$work/each"
"$bin" wing "${panel[@]}" --parts svg --kerf 0.2 -o "$work/each" >"$work/msg" 2>"$work/err"
checked=$?; check "wing --parts svg: status $checked ($(head -c 200 "$work/err"))" "$checked"
[ "$(ls "$work/each"/*-part.svg 2>/dev/null | wc -l)" -eq 12 ] && [ "$(ls "$work/each"/*.dxf 2>/dev/null | wc -l)" -eq 0 ]
check "wing --parts svg: one part file per rib and no template" $?

mkdir -p "$work/sheets"
"$bin" wing "${panel[@]}" --parts dxf --kerf 0.2 --sheet 400x200 -o "$work/sheets" >"$work/msg" 2>"$work/err"
checked=$?; check "wing --parts dxf --sheet: status $checked ($(head -c 200 "$work/err"))" "$checked"
"$python" - "$work/sheets" 400 200 0.2 12 <<'PY'
import glob, itertools, sys
import ezdxf
from shapely.geometry import Polygon, box
folder, width, height, kerf, ribs = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
bad, total = [], 0
sheets = sorted(glob.glob(folder + "/*-sheet*.dxf"))
for path in sheets:
    doc = ezdxf.readfile(path)
    rings = [Polygon(list(e.get_points("xy"))) for e in doc.modelspace() if e.dxftype() == "LWPOLYLINE" and e.dxf.layer == "CUT"]
    outlines = [r for r in rings if not any(o is not r and o.contains(r) for o in rings)]
    total += len(outlines)
    page = box(0, 0, width, height)
    for o in outlines:
        if not page.contains(o):
            bad.append(f"{path}: a part leaves the sheet {o.bounds}")
    for a, b in itertools.combinations(outlines, 2):
        d = a.distance(b)
        if d < max(kerf, 2.0) - 1e-6:
            bad.append(f"{path}: two parts {d:.3f} mm apart")
if total != ribs:
    bad.append(f"{total} parts on {len(sheets)} sheets, not {ribs}")
if len(sheets) > 3:
    bad.append(f"{len(sheets)} sheets for {ribs} ribs")
print("\n".join(bad))
sys.exit(1 if bad else 0)
PY
check "wing --parts --sheet: every part on a sheet, inside it, at least the kerf and 2 mm apart" $?
ls "$work/sheets/$name-sheet01.dxf" >/dev/null 2>&1
check "wing --parts --sheet: sheets named as the templates' sheets" $?

mkdir -p "$work/refused"
"$bin" wing "${panel[@]}" --parts dxf --kerf 5 -o "$work/refused" >"$work/msg" 2>"$work/err"
[ $? -eq 2 ] && grep -q "Rib [0-9]*: .*thinnest wall" "$work/err" && [ -z "$(ls "$work/refused")" ]
checked=$?; check "wing --parts refuses a kerf wider than a rib's wall, naming the rib, nothing written ($(head -c 200 "$work/err"))" "$checked"
finish "parts_wing"
