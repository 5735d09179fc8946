"""Checks the cut-part files make_part_files wrote against an independent
rebuild of each part with shapely, and reads them back with ezdxf and an XML
parser. Usage: parts_check.py FOLDER NAME... ; prints one line per failure and
exits 1 when any."""
import json
import math
import sys
import xml.etree.ElementTree as ET

import ezdxf
from shapely.geometry import LineString, LinearRing, Point, Polygon, box
from shapely.ops import unary_union

TOL = 0.02  # mm: how far the part may stray from the independent rebuild
failures = []


def fail(msg):
    failures.append(msg)
    print("FAIL:", msg)


def circle(cx, cy, r):
    return Point(cx, cy).buffer(r, resolution=256)


def rebuild(recipe):
    """The part from its shapes: airfoil, sheeting off normal to the surface,
    stocks, heel, notches, holes."""
    rib = Polygon(recipe["airfoil"]).buffer(0)
    if recipe["sheeting"] > 0:
        rib = rib.buffer(-recipe["sheeting"], resolution=64)
    rib = rib.intersection(box(recipe["keepFromX"], -1e4, recipe["keepToX"], 1e4))
    for shape in recipe["added"]:
        rib = rib.union(Polygon(shape))
    for shape in recipe["cutAway"]:
        rib = rib.difference(Polygon(shape))
    for c in recipe["inner"]:
        rib = rib.difference(circle(*c["circle"]) if "circle" in c else Polygon(c["points"]))
    if rib.geom_type == "MultiPolygon":
        rib = max(rib.geoms, key=lambda g: g.area)
    return rib


def check_ring(name, pts):
    n = len(pts)
    segs = set()
    for i in range(n):
        a, b = pts[i], pts[(i + 1) % n]
        if math.dist(a, b) < 1e-6:
            fail(f"{name}: zero-length segment at {i}")
        key = tuple(sorted([tuple(a), tuple(b)]))
        if key in segs:
            fail(f"{name}: segment {i} twice")
        segs.add(key)
    if not LinearRing(pts).is_simple:
        fail(f"{name}: the contour crosses itself")


def read_dxf(path, unit_code):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        fail(f"{path}: ezdxf audit: {[str(e.message) for e in auditor.errors][:3]}")
    if doc.dxfversion < "AC1015":
        fail(f"{path}: version {doc.dxfversion}")
    if doc.header.get("$INSUNITS") != unit_code:
        fail(f"{path}: $INSUNITS {doc.header.get('$INSUNITS')} instead of {unit_code}")
    for layer in ("CUT", "ENGRAVE"):
        if layer not in doc.layers:
            fail(f"{path}: no layer {layer}")
    cut = [e for e in doc.modelspace() if e.dxf.layer == "CUT"]
    engrave = [e for e in doc.modelspace() if e.dxf.layer == "ENGRAVE"]
    contours = []
    for e in cut:
        if e.dxftype() == "LWPOLYLINE":
            if not e.closed:
                fail(f"{path}: an open polyline on CUT")
            pts = [(p[0], p[1]) for p in e.get_points("xy")]
            check_ring(path, pts)
            contours.append(("poly", pts))
        elif e.dxftype() == "CIRCLE":
            contours.append(("circle", (e.dxf.center.x, e.dxf.center.y, e.dxf.radius)))
        else:
            fail(f"{path}: {e.dxftype()} on CUT")
    if not contours or contours[-1][0] != "poly":
        fail(f"{path}: the outline is not the last cut contour")
        return None, [], engrave
    outline = Polygon(contours[-1][1])
    holes = [circle(*c) if kind == "circle" else Polygon(c) for kind, c in contours[:-1]]
    for h in holes:
        if not outline.contains(h):
            fail(f"{path}: an inner contour is not inside the outline")
    return outline, holes, engrave


def densified(ring, step=0.25):
    """The ring's vertices and points every step mm along its sides."""
    pts = list(ring.coords)
    out = []
    for a, b in zip(pts, pts[1:]):
        n = max(1, int(math.dist(a, b) / step))
        out += [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(n)]
    return out


def stray(a, b):
    """How far ring a strays from ring b and back, sides included."""
    return max(max(b.distance(Point(p)) for p in densified(a)), max(a.distance(Point(p)) for p in densified(b)))


def part_of(outline, holes):
    return outline.difference(unary_union(holes)) if holes else outline


def check_svg(path, unit, dxf_outline, scale):
    root = ET.parse(path).getroot()
    ns = "{http://www.w3.org/2000/svg}"
    w, h = root.get("width"), root.get("height")
    if not (w.endswith(unit) and h.endswith(unit)):
        fail(f"{path}: size {w} x {h} not in {unit}")
        return
    vb = [float(v) for v in root.get("viewBox").split()]
    if abs(vb[2] - float(w[:-2])) > 1e-9 or abs(vb[3] - float(h[:-2])) > 1e-9:
        fail(f"{path}: viewBox {vb} does not match {w} x {h}")
    groups = root.findall(ns + "g")
    if [g.get("id") for g in groups] != ["rib-4"]:
        fail(f"{path}: groups {[g.get('id') for g in groups]}")
        return
    cut = [e for e in groups[0] if e.get("stroke") == "#ff0000"]
    for e in groups[0]:
        if e.get("fill") != "none":
            fail(f"{path}: {e.tag} filled")
        if e.get("stroke") not in ("#ff0000", "#0000ff"):
            fail(f"{path}: {e.tag} stroke {e.get('stroke')}")
    last = cut[-1]
    if last.tag != ns + "path":
        fail(f"{path}: the outline is not the last cut contour")
        return
    nums = last.get("d").replace("M", " ").replace("L", " ").replace("Z", " ").split()
    pts = [(float(nums[i]), float(nums[i + 1])) for i in range(0, len(nums), 2)]
    # The SVG's y runs down the page: sizes and area compare, not coordinates.
    xs = [p[0] for p in dxf_outline.exterior.coords]
    ys = [p[1] for p in dxf_outline.exterior.coords]
    svg = Polygon(pts)
    svg_w = max(p[0] for p in pts) - min(p[0] for p in pts)
    svg_h = max(p[1] for p in pts) - min(p[1] for p in pts)
    if abs(svg_w - (max(xs) - min(xs))) * scale > 0.002 or abs(svg_h - (max(ys) - min(ys))) * scale > 0.002:
        fail(f"{path}: outline {svg_w:.5f} x {svg_h:.5f} {unit}, DXF {max(xs) - min(xs):.5f} x {max(ys) - min(ys):.5f}")
    if abs(svg.area - dxf_outline.area) * scale * scale > 0.01:
        fail(f"{path}: outline area {svg.area:.6f}, DXF {dxf_outline.area:.6f} ({unit}2)")


def main():
    folder, names = sys.argv[1], sys.argv[2:]
    for name in names:
        recipe = json.load(open(f"{folder}/{name}.json"))
        expected = rebuild(recipe)
        outline, holes, engrave = read_dxf(f"{folder}/{name}.dxf", 4)
        if outline is None:
            continue
        ours = part_of(outline, holes)
        band = ours.symmetric_difference(expected).area / expected.exterior.length
        haus = stray(outline.exterior, expected.exterior)
        if band > TOL or haus > TOL:
            fail(f"{name}: outline strays from the rebuild by {haus:.4f} mm (mean band {band:.4f} mm)")
        if abs(ours.area - expected.area) > TOL * expected.exterior.length:
            fail(f"{name}: area {ours.area:.3f} mm2, rebuilt {expected.area:.3f}")
        if len(holes) != len(expected.interiors):
            fail(f"{name}: {len(holes)} inner contours, rebuilt {len(expected.interiors)}")
        kinds = sorted(e.dxftype() for e in engrave)
        if kinds != ["LINE"] * 6 + ["TEXT"]:
            fail(f"{name}: engraved {kinds}")
        for e in engrave:
            at = Point(e.dxf.insert.x, e.dxf.insert.y) if e.dxftype() == "TEXT" else LineString([(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]).centroid
            if not ours.buffer(1e-6).contains(at):
                fail(f"{name}: engraved {e.dxftype()} outside the part")
        check_svg(f"{folder}/{name}.svg", "mm", outline, 1.0)

        # Inches: the same part divided by 25.4.
        inch_outline, inch_holes, _ = read_dxf(f"{folder}/{name}-in.dxf", 1)
        if inch_outline is not None and abs(inch_outline.area * 25.4 ** 2 - outline.area) > 0.01:
            fail(f"{name}: the inch file's outline is {inch_outline.area * 25.4 ** 2:.3f} mm2, not {outline.area:.3f}")
        if inch_outline is not None:
            check_svg(f"{folder}/{name}-in.svg", "in", inch_outline, 25.4)

        # The kerf: 0.2 mm grows the outline by 0.1 mm and shrinks the holes by as much.
        k_outline, k_holes, _ = read_dxf(f"{folder}/{name}-kerf.dxf", 4)
        if k_outline is None:
            continue
        ring = outline.exterior
        dists = [ring.distance(Point(p)) for p in k_outline.exterior.coords]
        if min(dists) < 0.097 or max(dists) > 0.103 or not k_outline.contains(outline):
            fail(f"{name}: kerf outline {min(dists):.4f}..{max(dists):.4f} mm from the part, not 0.1")
        for before, after in zip(holes, k_holes):
            d = [before.exterior.distance(Point(p)) for p in after.exterior.coords]
            if min(d) < 0.097 or max(d) > 0.103 or not before.contains(after):
                fail(f"{name}: kerf inner contour {min(d):.4f}..{max(d):.4f} mm inside, not 0.1")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
