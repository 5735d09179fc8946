#!/usr/bin/env bash
# `morvaine-cli parts` end to end: the rib options of dxf, DXF or SVG by the
# output's name, the kerf and the marks reach the part, and a rib that cannot
# be cut is refused with status 2, its reason, and nothing written.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1/morvaine-cli"
data="$2"
source "$(dirname "$0")/lib/checks.bash"
source "$(dirname "$0")/lib/needs.bash"
needs_python "ezdxf"
export QT_QPA_PLATFORM=no-such-platform
unset DISPLAY WAYLAND_DISPLAY
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rib=(--home "$tmp/home" --airfoil "$data/naca2412.dat" --chord 200 --sheeting 1.5 --le 4 --te 12
     --spar 40,5,4,upper=sheeting --spar 130,4,3,kind=parallel,lower=airfoil --hole 70,8 --hole 100,12,4,shape=rect)

"$bin" parts --help >"$tmp/help" 2>&1
check "parts --help: status 0" $?
grep -q -- "--kerf L" "$tmp/help" && grep -q -- "--airfoil FILE" "$tmp/help"
check "parts --help names its own options and the rib's" $?

"$bin" parts "${rib[@]}" -o "$tmp/rib.dxf" 2>"$tmp/err"
check "parts: DXF written" $?
"$bin" parts "${rib[@]}" --kerf 0.2 -o "$tmp/kerf.dxf" 2>"$tmp/err"
check "parts --kerf 0.2: DXF written" $?
"$bin" parts --home "$tmp/home" --airfoil "$data/naca2412.dat" --unit in --chord 8 --sheeting 1/16 --le 0.16 --te 0.5 \
    --no-marks --kerf 0.01 -o "$tmp/bare.DXF" 2>"$tmp/err"
check "parts --no-marks --unit in: DXF written" $?
"$bin" parts "${rib[@]}" -o "$tmp/rib.svg" 2>"$tmp/err"
check "parts: SVG written" $?
"$python" - "$tmp" <<'PY'
import sys, ezdxf, xml.etree.ElementTree as ET
t = sys.argv[1]
def read(name):
    doc = ezdxf.readfile(f"{t}/{name}")
    cut = [e for e in doc.modelspace() if e.dxf.layer == "CUT"]
    eng = [e for e in doc.modelspace() if e.dxf.layer == "ENGRAVE"]
    return doc, cut, eng
def area(e):
    pts = list(e.get_points("xy"))
    return abs(sum(pts[i][0] * pts[i - 1][1] - pts[i - 1][0] * pts[i][1] for i in range(len(pts)))) / 2
def perimeter(e):
    import math
    pts = list(e.get_points("xy"))
    return sum(math.dist(pts[i], pts[i - 1]) for i in range(len(pts)))
bad = []
doc, cut, eng = read("rib.dxf")
if doc.header["$INSUNITS"] != 4: bad.append("rib.dxf not in mm")
if sorted(e.dxftype() for e in cut) != ["CIRCLE", "LWPOLYLINE", "LWPOLYLINE"]: bad.append(f"rib.dxf cut {[e.dxftype() for e in cut]}")
if cut[-1].dxftype() != "LWPOLYLINE" or area(cut[-1]) < 1000: bad.append("rib.dxf: the outline is not last")
text = [e.dxf.text for e in eng if e.dxftype() == "TEXT"]
if text != ["1 naca2412"]: bad.append(f"rib.dxf engraved text {text}")
_, kcut, _ = read("kerf.dxf")
grown = area(kcut[-1]) - area(cut[-1])
expected = 0.1 * perimeter(cut[-1])
if abs(grown - expected) > 0.02 * expected: bad.append(f"kerf 0.2 grew the outline by {grown:.2f} mm2, not {expected:.2f}")
doc, bcut, beng = read("bare.DXF")
if doc.header["$INSUNITS"] != 1: bad.append("--unit in: not in inches")
if beng: bad.append("--no-marks: something engraved")
xs = [p[0] for p in bcut[-1].get_points("xy")]
if abs(min(xs) - 0.155) > 1e-4 or abs(max(xs) - 7.505) > 1e-4:
    bad.append(f"--unit in: the part spans {min(xs):.4f}..{max(xs):.4f} in, not 0.155..7.505")
svg = ET.parse(f"{t}/rib.svg").getroot()
if not svg.get("width").endswith("mm"): bad.append("rib.svg not sized in mm")
print("\n".join(bad))
sys.exit(1 if bad else 0)
PY
check "parts: files read back (units, layers, outline last, text, kerf, no marks)" $?

# Refusals: status 2, the reason, nothing written and an earlier file kept.
printf 'earlier' >"$tmp/kept.dxf"
refuse() {  # description, expected words, options...
    local what="$1" words="$2"
    shift 2
    "$bin" parts "$@" -o "$tmp/kept.dxf" >"$tmp/out" 2>"$tmp/err"
    local status=$?
    [ $status -eq 2 ] && grep -qi -- "$words" "$tmp/err" && [ "$(cat "$tmp/kept.dxf")" = earlier ] &&
        [ -z "$(ls "$tmp" | grep -v -e '^kept.dxf$' -e '^rib' -e '^kerf' -e '^bare' -e '^home' -e '^out$' -e '^err$' -e '^help$')" ]
    checked=$?; check "parts refuses $what (status $status: $(head -c 200 "$tmp/err"))" "$checked"
}
deep=(--home "$tmp/home" --airfoil "$data/naca2412.dat" --chord 200 --sheeting 1.5 --spar 130,4,40,kind=parallel,lower=airfoil)
refuse "a notch deeper than the rib" "deeper than the rib" "${deep[@]}"
outside=(--home "$tmp/home" --airfoil "$data/naca2412.dat" --chord 200 --sheeting 1.5 --hole 70,30)
refuse "a hole outside the rib" "breaks through" "${outside[@]}"
refuse "a negative kerf" "cannot be negative" "${rib[@]}" --kerf -0.1
refuse "a kerf wider than the thinnest wall" "thinnest wall" "${rib[@]}" --kerf 6
"$bin" parts "${rib[@]}" -o "$tmp/x.pdf" >"$tmp/out" 2>"$tmp/err"
[ $? -eq 2 ] && grep -q "must end in .dxf or .svg" "$tmp/err" && [ ! -e "$tmp/x.pdf" ]
check "parts refuses an output that is neither DXF nor SVG" $?
finish "parts_cli"
