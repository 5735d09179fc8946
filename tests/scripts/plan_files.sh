#!/usr/bin/env bash
# `morvaine-cli plan` end to end on the two example wing files:
# - the DXF read back by ezdxf: every rib a band of its thickness from edge
#   to edge, each spar's two edges around the line the wing file gives, the
#   outline and the centreline, checked against the planform computed here
#   from the wing file on its own;
# - the SVG parsed as XML, sized in mm as the plan is;
# - the PDF tiled at 1:1: on every sheet the 50 mm scale bar measures
#   50 +- 0.1 mm on a 600 dpi raster, and the label names the sheet;
# - refusals: status 2 and nothing written.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1"
examples="$(cd "$(dirname "$0")/../../docs/examples" && pwd)"
source "$(dirname "$0")/lib/checks.bash"
source "$(dirname "$0")/lib/needs.bash"
needs_tools poppler-utils pdftoppm pdftotext pdfinfo
needs_python "ezdxf"
unset DISPLAY WAYLAND_DISPLAY

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
cp "$examples"/*.wing "$examples"/*.dat "$work/"
cli() { "$bin/morvaine-cli" plan --home "$work/home" "$@"; }

cli --help | grep -c -- "-o PLAN.pdf|PLAN.dxf|PLAN.svg" >/dev/null; check "plan --help gives the usage" $?

for wing in elliptic two-panel; do
    cli "$work/$wing.wing" -o "$work/$wing.dxf" >"$work/out" 2>"$work/err"
    s=$?; check "$wing.dxf: status $s ($(cat "$work/err"))" $s
    cli "$work/$wing.wing" -o "$work/$wing.svg" >/dev/null 2>"$work/err"
    s=$?; check "$wing.svg: status $s ($(cat "$work/err"))" $s
done

"$python" - "$work" <<'EOF'
import configparser, math, sys, ezdxf
import xml.etree.ElementTree as ET

work = sys.argv[1]

def planform(path):
    """The wing file's edges and ribs, for the two chord laws and the two
    sweeps the examples use: (stations, le(u), chord(u), spars, thickness)."""
    ini = configparser.ConfigParser(interpolation=None)
    ini.read(path)
    panels, root = [], 0.0
    prev_tip_chord, prev_tip_le = None, 0.0
    for name in sorted(s for s in ini.sections() if s.startswith("panel")):
        p = ini[name]
        span = float(p["span"])
        law = p["chord"]
        c0 = float(p["root_chord"]) if "root_chord" in p else prev_tip_chord
        if law == "elliptic":
            chord = lambda s, c0=c0, span=span: c0 * math.sqrt(max(0.0, 1 - (s / span) ** 2))
        else:
            c1 = float(p["tip_chord"])
            chord = lambda s, c0=c0, c1=c1, span=span: c0 + (c1 - c0) * s / span
        le0 = prev_tip_le
        if "sweep_line" in p:  # a straight unswept line at that share of the chord
            f = float(p["sweep_line"].rstrip("%")) / 100
            le = lambda s, f=f, chord=chord, x=le0 + f * c0: x - f * chord(s)
        else:
            off = float(p.get("tip_offset", "0"))
            le = lambda s, off=off, span=span, le0=le0: le0 + off * s / span
        n = int(p["ribs"])
        tip_rib = p.get("tip_rib", "yes") == "yes"
        steps = n - 1 if tip_rib else n
        stations = [root + span * k / steps for k in range(n)]
        panels.append((root, span, chord, le, stations))
        prev_tip_chord, prev_tip_le = chord(span), le(span)
        root += span
    def find(u):
        hit = panels[0]
        for q in panels:
            if u >= q[0] - 1e-9:
                hit = q
        return hit
    def LE(u):
        r, span, chord, le, _ = find(u)
        return le(min(max(u - r, 0), span))
    def C(u):
        r, span, chord, le, _ = find(u)
        return chord(min(max(u - r, 0), span))
    stations = []
    for q in panels:
        for s in q[4]:
            if not stations or abs(s - stations[-1]) > 1e-6:
                stations.append(s)
    spars = []
    for name in sorted(s for s in ini.sections() if s.startswith("spar")):
        sp = ini[name]
        width = float(sp["width"])
        if "at" in sp:
            f = float(sp["at"].rstrip("%")) / 100
            spars.append((lambda u, f=f: LE(u) + f * C(u), width))
        else:
            a, b = float(sp["root"]) + LE(0), float(sp["tip"]) + LE(root)
            spars.append((lambda u, a=a, b=b: a + (b - a) * u / root, width))
    thickness = float(ini["wing"].get("rib_thickness", "0"))
    return root, stations, LE, C, spars, thickness

def at_u(points, u):
    """v of a polyline (as u, v points, u increasing) at u, by straight pieces."""
    for (u0, v0), (u1, v1) in zip(points, points[1:]):
        if u0 - 1e-9 <= u <= u1 + 1e-9 and u1 > u0:
            return v0 + (v1 - v0) * (u - u0) / (u1 - u0)
    raise ValueError(u)

bad = []
for wing in ("elliptic", "two-panel"):
    span, stations, LE, C, spars, t = planform(f"{work}/{wing}.wing")
    doc = ezdxf.readfile(f"{work}/{wing}.dxf")
    msp = doc.modelspace()
    def paths(layer):
        return [[(p[0], -p[1]) for p in e.points()] for e in msp.query(f'POLYLINE[layer=="{layer}"]')]
    ribs = sorted(paths("NERV"), key=lambda pts: sum(p[0] for p in pts))
    if len(ribs) != len(stations):
        bad.append(f"{wing}: {len(ribs)} ribs, the wing file has {len(stations)}")
        continue
    for k, (rib, s) in enumerate(zip(ribs, stations), 1):
        us = sorted(p[0] for p in rib)
        if len(rib) != 4 or abs(us[0] - (s - t / 2)) > 1e-3 or abs(us[-1] - (s + t / 2)) > 1e-3:
            bad.append(f"{wing} rib {k}: {rib} is not {t} mm about station {s}")
            continue
        for u, v in rib:
            if min(abs(v - LE(u)), abs(v - LE(u) - C(u))) > 0.01:
                bad.append(f"{wing} rib {k}: corner {u:.3f}, {v:.3f} on neither edge ({LE(u):.3f}, {LE(u) + C(u):.3f})")
    outline = paths("BASE")
    if len(outline) != 1:
        bad.append(f"{wing}: {len(outline)} outlines")
    else:
        pts = outline[0]
        tip = max(range(len(pts)), key=lambda i: (pts[i][0], -pts[i][1]))
        front, rear = pts[:tip + 1], pts[tip + 1:][::-1]
        for u in stations + [span * 0.37, span * 0.93]:
            for name, line, want in (("leading", front, LE(u)), ("trailing", rear, LE(u) + C(u))):
                got = at_u(line, u)
                if abs(got - want) > 0.05:
                    bad.append(f"{wing}: {name} edge at {u:.1f}: {got:.3f}, the wing file gives {want:.3f}")
    edges = paths("LONG")
    if len(edges) != 2 * len(spars):
        bad.append(f"{wing}: {len(edges)} spar edges for {len(spars)} spars")
    else:
        for i, (centre, width) in enumerate(spars):
            a, b = edges[2 * i], edges[2 * i + 1]
            for u in stations:
                h = 1e-3
                slope = (centre(min(u + h, span)) - centre(max(u - h, 0))) / (min(u + h, span) - max(u - h, 0))
                cut = width * math.sqrt(1 + slope * slope)
                va, vb = at_u(a, u), at_u(b, u)
                if abs((va + vb) / 2 - centre(u)) > 0.05 or abs(abs(vb - va) - cut) > 0.05:
                    bad.append(f"{wing} spar {i + 1} at {u:.1f}: {va:.3f}..{vb:.3f}, "
                               f"the wing file gives {centre(u):.3f} +- {cut / 2:.3f}")
    axis = [p for piece in paths("AXIS") for p in piece]
    if not axis or any(abs(p[0]) > 1e-9 for p in axis) or \
            min(p[1] for p in axis) > 0 or max(p[1] for p in axis) < C(0):
        bad.append(f"{wing}: the centreline is not across the root at 0: {axis}")
    texts = {e.dxf.text for e in msp.query('TEXT[layer=="TEXTE"]')}
    missing = [str(k) for k in range(1, len(stations) + 1) if str(k) not in texts]
    missing += ["%g" % s for s in stations if "%g" % s not in texts]
    if missing:
        bad.append(f"{wing}: rib numbers or stations missing from the DXF: {missing}")

    svg = ET.parse(f"{work}/{wing}.svg").getroot()
    ns = "{http://www.w3.org/2000/svg}"
    w, h = svg.get("width"), svg.get("height")
    ribs_svg = [p for p in svg.iter(ns + "path") if (p.get("id") or "").startswith("rib-")]
    if not (w.endswith("mm") and h.endswith("mm")):
        bad.append(f"{wing}.svg: size {w} x {h} not in mm")
    elif not (span < float(w[:-2]) < span + 60) or not (C(0) < float(h[:-2]) < C(0) + 150):
        bad.append(f"{wing}.svg: size {w} x {h} for a plan of {span} x {C(0)} mm")
    if len(ribs_svg) != len(stations) or svg.get("viewBox") != f"0 0 {w[:-2]} {h[:-2]}":
        bad.append(f"{wing}.svg: {len(ribs_svg)} ribs, viewBox {svg.get('viewBox')}")
    print(f"{wing}: {len(stations)} ribs, {len(spars)} spars, SVG {w} x {h}")
for b in bad:
    print("FAIL: " + b)
sys.exit(1 if bad else 0)
EOF
check "the DXF and SVG against the wing files" $?

# --- the PDF at 1:1 ---------------------------------------------------------------------
cli "$work/two-panel.wing" -o "$work/two-panel.pdf" --paper A4 >"$work/out" 2>"$work/err"
s=$?; check "two-panel.pdf: status $s ($(cat "$work/err"))" $s
sheets=$(sed -n 's/^sheets: \([0-9]*\).*/\1/p' "$work/out")
pages=$(pdfinfo "$work/two-panel.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
[ -n "$sheets" ] && [ "$sheets" -gt 1 ] && [ "$pages" = "$sheets" ]
s=$?; check "the sheets told ($(cat "$work/out")) are the PDF's pages ($pages)" $s
# 615 x 255 mm: four portrait A4 sheets in a row, where landscape would take six.
grep -q "^sheets: 4 (4 x 1, portrait)" "$work/out" &&
    pdfinfo "$work/two-panel.pdf" | grep -Eq "Page size: *595[.0-9]* x 84[12][.0-9]* pts"
s=$?; check "portrait A4 sheets, the fewer: $(cat "$work/out")" $s
pdftotext -layout "$work/two-panel.pdf" "$work/two-panel.txt"
grep -q "two-panel *Span : 600 mm *Sheet 1 of $sheets" "$work/two-panel.txt"
s=$?; check "the first sheet's label: $(head -c 300 "$work/two-panel.txt" | tr '\n' ' ')" $s
pdftoppm -r 600 -gray -aa no -aaVector no "$work/two-panel.pdf" "$work/sheet"
"$python" - "$work" "$sheets" <<'EOF'
import glob, os, sys

DPI = 600
MM = 25.4 / DPI
work, sheets = sys.argv[1], int(sys.argv[2])

def pgm(path):
    data = open(path, "rb").read()
    parts, pos = [], 0
    while len(parts) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        parts.append(data[start:pos])
    w, h = int(parts[1]), int(parts[2])
    return w, h, data[pos + 1:pos + 1 + w * h]

bad = []
pages = sorted(glob.glob(os.path.join(work, "sheet-*.pgm")))
if len(pages) != sheets:
    bad.append("%d sheets rasterised, expected %d" % (len(pages), sheets))
dark = bytes(1 if v < 128 else 0 for v in range(256))
for i, page in enumerate(pages):
    w, h, px = pgm(page)
    # The labels' band: the sheet's last 19 mm, below the plan's window.
    best = 0
    for y in range(int((h * MM - 19) / MM), h):
        row = px[y * w:(y + 1) * w].translate(dark)
        best = max(best, max(len(r) for r in row.split(b"\x00")))
    # The run reaches the end ticks' outer edges: one pen width (1/96 in) more than the bar.
    bar = best * MM - 25.4 / 96
    print("sheet %d: scale bar %.3f mm" % (i + 1, bar))
    if abs(bar - 50) > 0.1:
        bad.append("sheet %d: scale bar %.3f mm, expected 50 +- 0.1" % (i + 1, bar))
for b in bad:
    print("FAIL: " + b)
sys.exit(1 if bad else 0)
EOF
check "the scale bar of every sheet measures 50 mm" $?

# --- refusals: status 2, nothing written --------------------------------------------------
printf 'kept' >"$work/kept.dxf"
refused() {  # description, expected text, arguments...
    local what="$1" text="$2"; shift 2
    cli "$@" >/dev/null 2>"$work/err"
    local status=$?
    [ "$status" -eq 2 ] && grep -q -- "$text" "$work/err"
    s=$?; check "$what: status $status, said: $(cat "$work/err")" $s
}
sed 's/^root_chord = 200$//' "$work/two-panel.wing" >"$work/broken.wing"
refused "a panel without its chord" "broken.wing:7: \[panel1\] root_chord" "$work/broken.wing" -o "$work/kept.dxf"
sed 's/naca0009.dat/nowhere.dat/' "$work/two-panel.wing" >"$work/lost.wing"
refused "an airfoil not beside the wing file" "lost.wing:.*tip_airfoil" "$work/lost.wing" -o "$work/kept.dxf"
refused "an output that is no plan format" "pdf, .dxf or .svg" "$work/two-panel.wing" -o "$work/plan.png"
refused "page options on a DXF" "go with a .pdf" "$work/two-panel.wing" -o "$work/kept.dxf" --paper A4
refused "no wing file" "missing WING_FILE" -o "$work/kept.dxf"
cp "$work/two-panel.wing" "$work/wing.dxf"
refused "the wing file as its own output" "the input file" "$work/wing.dxf" -o "$work/wing.dxf"
refused "margins that leave nothing" "nothing is left" "$work/two-panel.wing" -o "$work/no.pdf" --top 150 --bottom 150
[ "$(cat "$work/kept.dxf")" = "kept" ] && [ ! -e "$work/plan.png" ] && [ ! -e "$work/no.pdf" ]
check "nothing written on a refusal" $?
cmp -s "$examples/two-panel.wing" "$work/wing.dxf"; check "the wing file untouched" $?

finish "plan files"
