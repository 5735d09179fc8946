#!/usr/bin/env bash
# The cut parts' DXF and SVG files for four real airfoils (sheeting, both
# stocks, two spars of different kinds and sides, two holes) read back with
# ezdxf and checked against an independent rebuild with shapely: closed simple
# contours, outline and area within 0.02 mm, kerf, units, inner contours first.
# Arguments: <bin dir> <tests/data dir>. Exit 77 when no python3 here imports
# both ezdxf and shapely (Debian: python3-ezdxf, python3-shapely).
set -uo pipefail
bin="$1"
here="$(dirname "$0")"
source "$here/lib/needs.bash"
needs_python "ezdxf, shapely"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$bin/make_part_files" "$tmp" || { echo "FAIL: make_part_files"; exit 1; }
"$python" "$here/parts_check.py" "$tmp" naca2412 SD7003 RG15 clarky
