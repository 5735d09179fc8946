#!/usr/bin/env python3
"""Measures what morvaine-cli pdf printed: each page of the PDF is turned into
SVG by pdftocairo (poppler) and its straight strokes are read back in
millimetres on the sheet.

  print_measure.py PDF            -> JSON: per page, the sheet size, the
                                     reference line, the outline's extent along
                                     the chord and the registration crosses
  print_measure.py --turned PDF   the same for a PDF whose landscape sheets come
                                     as portrait pages turned a quarter turn (left
                                     edge at the bottom), as a CUPS queue prints
                                     landscape jobs; such pages are read back in
                                     the landscape sheet's own frame

The reference line is the longest horizontal stroke; a registration cross is a
vertical and a horizontal stroke of the reference line's colour, each 10 mm
long, crossing at their middles (cross A) or at 5 mm below the vertical one's
top (cross B, the same shape). The outline's extent is that of the slanted
strokes of any other colour: the airfoil and sheeting lines, not the axis-aligned
scale bar."""
import json
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PT_TO_MM = 25.4 / 72.0
SVG = "{http://www.w3.org/2000/svg}"


def parse_matrix(text):
    m = [1.0, 0.0, 0.0, 1.0, 0.0, 0.0]
    if not text:
        return m
    for kind, args in re.findall(r"(matrix|translate|scale)\(([^)]*)\)", text):
        v = [float(x) for x in re.split(r"[ ,]+", args.strip()) if x]
        if kind == "matrix":
            n = v
        elif kind == "translate":
            n = [1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0]
        else:
            n = [v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0]
        m = compose(m, n)
    return m


def compose(a, b):  # a then b applied inside a: a * b
    return [a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5]]


def apply(m, x, y):
    return (m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5])


def stroke_colour(style):
    s = re.search(r"stroke:([^;]+)", style or "")
    return s.group(1).strip() if s else None


def segments(svg_text):
    """(x1, y1, x2, y2, colour) in mm for every straight stroke."""
    root = ET.fromstring(svg_text)
    out = []

    def walk(node, m):
        m = compose(m, parse_matrix(node.get("transform")))
        if node.tag == SVG + "defs":
            return
        if node.tag == SVG + "path":
            colour = stroke_colour(node.get("style"))
            if colour and colour != "none":
                tokens = re.findall(r"[MLZCmlzc]|-?[\d.]+(?:e-?\d+)?", node.get("d", ""))
                cur = None
                i = 0
                while i < len(tokens):
                    t = tokens[i]
                    if t == "M":
                        cur = (float(tokens[i + 1]), float(tokens[i + 2]))
                        i += 3
                    elif t == "L":
                        nxt = (float(tokens[i + 1]), float(tokens[i + 2]))
                        a = apply(m, *cur)
                        b = apply(m, *nxt)
                        out.append((a[0] * PT_TO_MM, a[1] * PT_TO_MM, b[0] * PT_TO_MM, b[1] * PT_TO_MM, colour))
                        cur = nxt
                        i += 3
                    elif t == "C":
                        cur = (float(tokens[i + 5]), float(tokens[i + 6]))
                        i += 7
                    else:
                        i += 1
        for child in node:
            walk(child, m)

    walk(root, [1.0, 0.0, 0.0, 1.0, 0.0, 0.0])
    return root, out


def measure_page(pdf, page, turned=False):
    with tempfile.NamedTemporaryFile(suffix=".svg") as f:
        subprocess.run(["pdftocairo", "-svg", "-f", str(page), "-l", str(page), pdf, f.name], check=True)
        text = open(f.name, encoding="utf-8").read()
    root, segs = segments(text)
    width = float(re.sub(r"[a-z]+", "", root.get("width"))) * PT_TO_MM
    height = float(re.sub(r"[a-z]+", "", root.get("height"))) * PT_TO_MM
    result = {"width": width, "height": height, "reference": None, "outline": None, "crosses": [], "turned": False}
    if turned and height > width:
        # The sheet's top-left corner is the page's bottom-left one.
        segs = [(height - s[1], s[0], height - s[3], s[2], s[4]) for s in segs]
        result.update(width=height, height=width, turned=True)
    horizontal = [s for s in segs if abs(s[1] - s[3]) < 1e-6 and abs(s[0] - s[2]) > 0]
    ref = max(horizontal, key=lambda s: abs(s[2] - s[0]), default=None)
    if ref is None:
        return result
    x1, x2 = sorted((ref[0], ref[2]))
    result["reference"] = {"x1": x1, "x2": x2, "y": ref[1], "length": x2 - x1, "colour": ref[4]}
    slanted = [x for s in segs if s[4] != ref[4] and abs(s[0] - s[2]) > 1e-6 and abs(s[1] - s[3]) > 1e-6
               for x in (s[0], s[2])]
    if slanted:
        result["outline"] = {"x1": min(slanted), "x2": max(slanted), "length": max(slanted) - min(slanted)}
    axis = [s for s in segs if s[4] == ref[4]]

    def is_arm(s, vertical):
        length = abs(s[3] - s[1]) if vertical else abs(s[2] - s[0])
        across = abs(s[2] - s[0]) if vertical else abs(s[3] - s[1])
        return across < 1e-6 and abs(length - 10) < 0.5

    verticals = [s for s in axis if is_arm(s, True)]
    horizontals = [s for s in axis if is_arm(s, False)]
    for v in verticals:
        top = min(v[1], v[3])
        for h in horizontals:
            hx1, hx2 = sorted((h[0], h[2]))
            if abs((hx1 + hx2) / 2 - v[0]) < 0.01 and abs(h[1] - (top + 5)) < 0.01:
                result["crosses"].append({"x": v[0], "y": h[1], "vertical": abs(v[3] - v[1]),
                                          "horizontal": hx2 - hx1})
                break
    return result


def main():
    turned = "--turned" in sys.argv[1:]
    pdf = [a for a in sys.argv[1:] if a != "--turned"][0]
    info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    print(json.dumps({"pages": [measure_page(pdf, p, turned) for p in range(1, pages + 1)]}, indent=1))


if __name__ == "__main__":
    main()
