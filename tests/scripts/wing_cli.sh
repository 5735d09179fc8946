#!/usr/bin/env bash
# `morvaine-cli wing` end to end: a 12-rib panel from two airfoils of
# different point counts, read back by ezdxf (each rib's outline measures its
# chord, the 25 % spar sits at 25 % of it), the set's files, the PDF with a
# page per rib, a spar typed in millimetres moved from the root template to
# the tip one, the nested sheets (every rib inside its sheet, none touching),
# and refusals: status 2 and nothing written.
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
panel=(--home "$home" --root "$data/naca2412.dat" --tip "$data/SD7003.dat" --root-chord 250 --tip-chord 150 --ribs 10)
name='naca2412&SD7003'

"$bin" wing --help | grep -c -- "--tip-template" >/dev/null; check "wing --help" $?

# --- the panel: DXF per rib, PDF, set files -------------------------------------
out="$work/panel"
mkdir -p "$out"
"$bin" wing "${panel[@]}" --spar 25%,6,3,upper=sheeting --dxf --pdf -o "$out" >"$work/msg" 2>"$work/err"
check "panel: exit status $?" $?
[ "$(ls "$out"/*.dat | wc -l)" -eq 12 ] && [ -s "$out/$name.txt" ]; check "panel: the 12 set files and the summary" $?
[ "$(ls "$out"/*.dxf | wc -l)" -eq 12 ]; check "panel: 12 DXF files" $?
pages=$(pdfinfo "$out/$name.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
[ "${pages:-0}" -ge 12 ]; check "panel: a PDF with at least a page per rib ($pages)" $?
pdftotext "$out/$name.pdf" - 2>/dev/null | grep -q "Rib 12 "; check "panel: the last rib's sheet names it" $?

# Exactly the files ribset writes.
mkdir -p "$work/set"
"$bin" ribset "${panel[@]}" -o "$work/set" >/dev/null 2>&1
same=0
for f in "$work/set"/*; do cmp -s "$f" "$out/$(basename "$f")" || same=1; done
check "panel: the set's files are those of ribset" $same

# Every rib's outline spans its chord; the spar's notch is centred on 25 % of it.
"$python" - "$out" "$name" <<'EOF'
import sys, ezdxf
folder, name = sys.argv[1], sys.argv[2]
for k in range(1, 13):
    chord = 250 - (k - 1) * 100 / 11
    doc = ezdxf.readfile(f"{folder}/{name}R{k:02d}.dxf")
    xs, notches = [], []
    for e in doc.modelspace():
        pts = [v.dxf.location for v in e.vertices] if e.dxftype() == "POLYLINE" else []
        xs += [p[0] for p in pts]
        if e.dxf.layer == "LONG":
            notches.append(pts)
    assert abs(max(xs) - min(xs) - chord) <= 0.05, (k, max(xs) - min(xs), chord)
    assert notches, k
    # A notch starts with its edge along the surface: front corner, rear corner.
    for n in notches:
        centre = (n[0][0] + n[1][0]) / 2
        assert abs(centre - 0.25 * chord) <= 0.05, (k, centre, 0.25 * chord)
EOF
check "panel: each outline measures its chord, the spar at 25 % of it" $?

# --- a tip template moves a millimetre spar linearly --------------------------------
# The template's 10 mm hole at 80 mm breaks through the thin SD7003 ribs of the
# tip (refused, as it must be): a 6 mm hole fits every rib of the panel.
sed '40s/^10/6/' "$data/rib_two_spars.mrv" >"$work/root.mrv"
# The second spar at 120 mm at the root, 60 mm at the tip.
sed '28s/^120/60/' "$work/root.mrv" >"$work/tip.mrv"
out="$work/tapered"
mkdir -p "$out"
"$bin" wing "${panel[@]}" --template "$work/root.mrv" --tip-template "$work/tip.mrv" -o "$out" >"$work/msg" 2>"$work/err"
check "tip template: exit status $?" $?
"$python" - "$out" "$name" <<'EOF'
import sys, ezdxf
folder, name = sys.argv[1], sys.argv[2]
for k in range(1, 13):
    doc = ezdxf.readfile(f"{folder}/{name}R{k:02d}.dxf")
    polys = [e for e in doc.modelspace() if e.dxf.layer == "LONG" and e.dxftype() == "POLYLINE"]
    centres = [(p.vertices[0].dxf.location[0] + p.vertices[1].dxf.location[0]) / 2 for p in polys]
    want = 120 - 60 * (k - 1) / 11
    assert any(abs(c - want) <= 0.05 for c in centres), (k, centres, want)
EOF
check "tip template: the 120 mm spar runs to 60 mm, rib by rib" $?

# --- nested sheets ------------------------------------------------------------------
out="$work/nested"
mkdir -p "$out"
# (The tip template keeps the 120 mm spar off the tip's thin trailing edge.)
"$bin" wing "${panel[@]}" --template "$work/root.mrv" --tip-template "$work/tip.mrv" --sheet 500x150 -o "$out" >"$work/msg" 2>"$work/err"
check "nested: exit status $?" $?
sheets=$(ls "$out"/*-sheet*.dxf 2>/dev/null | wc -l)
[ "$sheets" -ge 2 ]; check "nested: more than one sheet ($sheets)" $?
[ "$(ls "$out"/*R??.dxf 2>/dev/null | wc -l)" -eq 0 ]; check "nested: no per-rib DXF unless asked" $?
"$python" - "$out" 500 150 <<'EOF'
import glob, sys, ezdxf
folder, W, H = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
labels = 0
for f in sorted(glob.glob(f"{folder}/*-sheet*.dxf")):
    doc = ezdxf.readfile(f)
    boxes, pts = [], []
    for e in doc.modelspace():
        t = e.dxftype()
        if t == "POLYLINE":
            pts += [(v.dxf.location[0], v.dxf.location[1]) for v in e.vertices]
        elif t == "CIRCLE":
            c, r = e.dxf.center, e.dxf.radius
            pts += [(c[0] - r, c[1] - r), (c[0] + r, c[1] + r)]
        elif t == "TEXT":  # each rib ends with its label, below it
            x, y = e.dxf.insert[0], e.dxf.insert[1]
            pts.append((x, y))
            labels += 1
            boxes.append((min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts)))
            pts = []
    assert not pts, f
    for i, (x0, y0, x1, y1) in enumerate(boxes):
        assert 0 <= x0 and 0 <= y0 and x1 <= W and y1 <= H, (f, i, boxes[i])
        for j in range(i):
            a0, b0, a1, b1 = boxes[j]
            assert x0 >= a1 + 2 - 1e-6 or a0 >= x1 + 2 - 1e-6 or y0 >= b1 + 2 - 1e-6 or b0 >= y1 + 2 - 1e-6, (f, i, j)
assert labels == 12, labels
EOF
check "nested: every rib inside its sheet, 2 mm apart from the others, 12 labels" $?

# --- other readers: LibreCAD's dxf2pdf and Inkscape's DXF import, where installed ------------
sheet1=$(ls "$out"/*-sheet01.dxf)
if command -v librecad >/dev/null; then
    for f in "$work/panel/${name}R01.dxf" "$work/panel/${name}R12.dxf" "$sheet1"; do
        cp "$f" "$work/lc.dxf" && rm -f "$work/lc.pdf"
        QT_QPA_PLATFORM=offscreen timeout 120 librecad dxf2pdf -a "$work/lc.dxf" >/dev/null 2>&1
        [ "$(pdfinfo "$work/lc.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')" = 1 ]
        checked=$?; check "LibreCAD dxf2pdf prints $(basename "$f")" "$checked"
    done
else
    echo "note: librecad is not installed; its dxf2pdf check is skipped"
fi
dxfin=/usr/share/inkscape/extensions/dxf_input.py
if [ -f "$dxfin" ] && "$python" -c 'import lxml, cssselect' >/dev/null 2>&1; then
    for f in "$work/panel/${name}R01.dxf" "$sheet1"; do
        (cd "$(dirname "$dxfin")" && timeout 120 "$python" "$dxfin" "$f") >"$work/ink.svg" 2>"$work/ink.err"
        [ $? -eq 0 ] && grep -q "<path" "$work/ink.svg"
        checked=$?; check "Inkscape's DXF import reads $(basename "$f")" "$checked"
    done
    [ "$(grep -o "<text" "$work/ink.svg" | wc -l)" -eq "$(grep -c "^TEXT" "$sheet1")" ]
    check "Inkscape's DXF import keeps the sheet's labels" $?
else
    echo "note: Inkscape's DXF import (with python3-lxml, python3-cssselect) is not installed; its check is skipped"
fi

# --- variable spacing ------------------------------------------------------------------
out="$work/variable"
mkdir -p "$out"
"$bin" wing --home "$home" --root "$data/naca2412.dat" --tip "$data/SD7003.dat" --root-chord 250 --tip-chord 150 \
    --ribs 2 --thicknesses 3,2,2,2 --gaps 100,120,140 --spar 25%,6,3 -o "$out" >"$work/msg" 2>"$work/err"
check "variable spacing: exit status $?" $?
[ "$(ls "$out"/*.dxf | wc -l)" -eq 4 ] && [ "$(ls "$out"/*.dat | wc -l)" -eq 4 ]
check "variable spacing: four ribs, four DXF files" $?

# --- a re-run that cannot finish replaces nothing -----------------------------------------
# An earlier 90-rib run into a folder that is not there yet (made as mkdir -p
# would), then re-runs of other chords that cannot finish: one that runs out
# of room for its DXF files (a file-size limit stands in for a full disk), one
# stopped by SIGTERM while it writes. The folder keeps the earlier run whole
# and no hidden temporary.
big=(--home "$home" --root "$data/naca2412.dat" --tip "$data/SD7003.dat" --ribs 90)
out="$work/rerun/panel"
"$bin" wing "${big[@]}" --root-chord 250 --tip-chord 150 -o "$out" >/dev/null 2>"$work/err"
checked=$?; check "re-run: the earlier run into a missing folder ($(cat "$work/err"))" "$checked"
snapshot() { (cd "$out" && ls -A && md5sum ./*) | sort; }
before="$(snapshot)"
[ "$(ls "$out" | wc -l)" -eq 186 ]; check "re-run: the earlier run's 92 ribs, 92 DXF files, summary and rib table" $?
(trap '' XFSZ; ulimit -f 24; exec "$bin" wing "${big[@]}" --root-chord 300 --tip-chord 200 -o "$out") \
    >/dev/null 2>"$work/err"
status=$?
[ $status -eq 1 ] && grep -q "File too large" "$work/err"; check "re-run out of room: status 1, said ($status)" $?
[ "$(snapshot)" = "$before" ]; check "re-run out of room: the earlier run whole, nothing hidden left" $?
# Stopped once it has staged part of its files (each a hidden temporary).
"$bin" wing "${big[@]}" --root-chord 300 --tip-chord 200 -o "$out" >/dev/null 2>&1 &
pid=$!
staged=0
for _ in $(seq 1 3000); do
    staged=$(ls -A "$out" | grep -c '\.morvaine-')
    [ "$staged" -ge 20 ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.005
done
kill -TERM "$pid" 2>/dev/null
wait "$pid"
status=$?
[ $status -eq 143 ]; check "re-run stopped with $staged files staged: ended by SIGTERM ($status)" $?
# A SIGTERM that lands once the new set is in place (signals are held while it
# is put there) ends the run after it: then the folder holds the new run whole.
after="$(snapshot)"
if [ "$after" != "$before" ]; then
    "$bin" wing "${big[@]}" --root-chord 300 --tip-chord 200 -o "$work/rerun/fresh" >/dev/null 2>&1
    [ "$after" = "$( (cd "$work/rerun/fresh" && ls -A && md5sum ./*) | sort)" ]
else
    true
fi
check "re-run stopped: the earlier run or the new one whole, no temporary left" $?

# --- refusals: status 2, nothing written -------------------------------------------------
sed '33s/^1/0/' "$work/root.mrv" >"$work/other-kind.mrv"
refuse() {  # description, arguments...
    local what="$1"
    shift
    rm -rf "$work/refused" && mkdir -p "$work/refused"
    "$bin" wing "$@" -o "$work/refused" >/dev/null 2>"$work/err"
    local status=$?
    [ "$status" -eq 2 ] && [ -z "$(ls -A "$work/refused")" ] && [ -s "$work/err" ]
    check "refused, nothing written: $what (status $status)" $?
}
ends=(--home "$home" --root "$data/naca2412.dat" --tip "$data/SD7003.dat")
refuse "mismatched templates" "${panel[@]}" --template "$work/root.mrv" --tip-template "$work/other-kind.mrv"
refuse "no rib count" "${ends[@]}" --root-chord 250 --tip-chord 150 --ribs 0
refuse "91 ribs" "${ends[@]}" --root-chord 250 --tip-chord 150 --ribs 91
refuse "a count with a letter" "${ends[@]}" --root-chord 250 --tip-chord 150 --ribs 1a
refuse "a root chord of 0" "${ends[@]}" --root-chord 0 --tip-chord 150 --ribs 3
refuse "a chord above 1999 mm" "${ends[@]}" --root-chord 2500 --tip-chord 150 --ribs 3
refuse "the tip larger than the root" "${ends[@]}" --root-chord 150 --tip-chord 250 --ribs 3
refuse "no tip airfoil" --home "$home" --root "$data/naca2412.dat" --root-chord 250 --tip-chord 150 --ribs 3
refuse "a tip airfoil that is not there" "${ends[@]/SD7003.dat/none.dat}" --root-chord 250 --tip-chord 150 --ribs 3
refuse "13 ribs of variable spacing" "${ends[@]}" --root-chord 250 --tip-chord 150 --ribs 13 \
    --thicknesses 2,2,2,2,2,2,2,2,2,2,2,2,2,2,2 --gaps 9,9,9,9,9,9,9,9,9,9,9,9,9,9
refuse "a thickness missing" "${ends[@]}" --root-chord 250 --tip-chord 150 --ribs 2 --thicknesses 2,2,2 --gaps 90,90,90
refuse "a gap of 0" "${ends[@]}" --root-chord 250 --tip-chord 150 --ribs 2 --thicknesses 2,2,2,2 --gaps 90,0,90
refuse "a spar beyond the tip's chord" "${panel[@]}" --spar 200,6,3
refuse "a sheet smaller than the root rib" "${panel[@]}" --sheet 200x100
refuse "a chord option" "${panel[@]}" --chord 100

finish "wing cli"
