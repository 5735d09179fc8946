# Reads a DXF file with ezdxf, an independent reader, and prints what it
# found, one record a line, for the tests to compare:
#   AUDIT <errors> <fixes>, then FIX <message> per fix
#   LAYER <name> <colour> <line type>
#   LTYPE <name> <description>
#   E POLYLINE <layer> <closed 0|1> <n> <x1> <y1> ... <xn> <yn>
#   E CIRCLE <layer> <cx> <cy> <radius>
#   E <type> <layer>                     (anything else)
# Exit status 3 when ezdxf refuses the file.
# Usage: python3 dxf_readback.py FILE.dxf
import sys

import ezdxf


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFStructureError) as e:
        print("REFUSED", type(e).__name__, e)
        return 3
    auditor = doc.audit()
    print("AUDIT", len(auditor.errors), len(auditor.fixes))
    for fix in auditor.fixes:
        print("FIX", fix.message)
    for layer in doc.layers:
        print("LAYER", layer.dxf.name, layer.dxf.color, layer.dxf.linetype)
    for lt in doc.linetypes:
        print("LTYPE", lt.dxf.name, lt.dxf.get("description", ""))
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "POLYLINE":
            pts = [v.dxf.location for v in e.vertices]
            coords = " ".join(f"{p.x!r} {p.y!r}" for p in pts)
            print("E POLYLINE", e.dxf.layer, int(e.is_closed), len(pts), coords)
        elif kind == "CIRCLE":
            c = e.dxf.center
            print("E CIRCLE", e.dxf.layer, repr(c.x), repr(c.y), repr(e.dxf.radius))
        else:
            print("E", kind, e.dxf.layer)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
