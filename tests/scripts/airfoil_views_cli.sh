#!/usr/bin/env bash
# `morvaine-cli reshape`, `compare` and `plot` end to end: the reshaped file
# (its grid, title and last line, measured again by `info`), the limits and
# refusals of the thickness and camber tool (status 2, nothing written), the
# comparison and the plot as picture and PDF (read back by pdfinfo), the
# plot's DXF at the chord of its title (read back by ezdxf).
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1/morvaine-cli"
data="$2"
source "$(dirname "$0")/lib/checks.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home="$work/home"
out="$work/out"
mkdir -p "$out"
for f in clarky.dat naca0012.dat naca2412.dat; do cp "$data/$f" "$work/$f"; done

# --- reshape ---
"$bin" reshape --home "$home" "$work/clarky.dat" --thickness 10 --camber 3 -o "$out/thin.dat" >"$work/msg" 2>"$work/err"
check "reshape: exit status $?" $?
head -1 "$out/thin.dat" | grep -q $'^clarky  Thickness 10.00% Camber 3.00%\r$'; check "reshape: title line" $?
tail -1 "$out/thin.dat" | grep -q $'^By Morvaine\r$'; check "reshape: last line" $?
# clarky's surfaces end apart at the leading edge: all 9 lower points there are written.
[ "$(wc -l <"$out/thin.dat")" -eq $((96 + 9 + 9 + 96 + 2)) ]; check "reshape: 96 + 9 + 9 + 96 points" $?
sed -n '2p' "$out/thin.dat" | grep -q '^1.000 '; check "reshape: first X 1.000" $?
tail -2 "$out/thin.dat" | head -1 | grep -q '^1.000 '; check "reshape: last X 1.000" $?
"$bin" info --home "$home" "$out/thin.dat" >"$work/info" 2>&1; check "reshape: the file opens as an airfoil" $?
grep -Eiq "thickness.*(9\.9[5-9]|10\.0[0-4])" "$work/info"; check "reshape: measured thickness 10 %" $?
grep -Eiq "camber.*(2\.9[5-9]|3\.0[0-4])" "$work/info"; check "reshape: measured camber 3 %" $?

"$bin" reshape --home "$home" "$work/naca0012.dat" --thickness 9 --camber 2 -o "$out/sym.dat" >/dev/null 2>"$work/err"
check "reshape symmetric: written" $?
grep -qi "symmetrical" "$work/err"; check "reshape symmetric: told the camber stays 0" $?
head -1 "$out/sym.dat" | grep -q "Camber 0.00%"; check "reshape symmetric: camber 0 in the title" $?
"$bin" reshape --home "$home" "$work/clarky.dat" --thickness 100 --camber 99 -o "$out/max.dat" >/dev/null 2>&1
check "reshape: thickness 100 and camber 99 accepted" $?

bad() {  # description, expected status, then the arguments
    local what="$1" want="$2"; shift 2
    rm -rf "$work/bad"; mkdir -p "$work/bad"
    "$bin" "$@" >/dev/null 2>"$work/err"
    local status=$?
    [ $status -eq "$want" ]; check "$what: exit status $status" $?
    [ -s "$work/err" ]; check "$what: a message" $?
    [ -z "$(ls "$work/bad")" ]; check "$what: nothing written" $?
}
rs=(reshape --home "$home" "$work/clarky.dat")
bad "reshape thickness 100.01" 2 "${rs[@]}" --thickness 100.01 --camber 3 -o "$work/bad/x.dat"
grep -q "100 % " "$work/err"; check "reshape thickness 100.01: the limit named" $?
bad "reshape camber 99.5" 2 "${rs[@]}" --thickness 10 --camber 99.5 -o "$work/bad/x.dat"
# Refused: the missing folder of -o is not made either.
bad "reshape thickness 0" 2 "${rs[@]}" --thickness 0 --camber 3 -o "$work/bad/new/x.dat"
bad "reshape negative thickness" 2 "${rs[@]}" --thickness -5 --camber 3 -o "$work/bad/x.dat"
bad "reshape no camber" 2 "${rs[@]}" --thickness 10 -o "$work/bad/x.dat"
bad "reshape not an airfoil" 2 reshape --home "$home" "$work/none.dat" --thickness 10 --camber 2 -o "$work/bad/x.dat"
"$bin" reshape --home "$home" "$work/clarky.dat" --thickness 10 --camber 2 -o "$work/no/such/x.dat" >/dev/null 2>"$work/err"
[ $? -eq 0 ] && [ -s "$work/no/such/x.dat" ]; checked=$?; check "reshape: a missing folder of -o is made ($(cat "$work/err"))" "$checked"
# A folder where the file should go is refused before anything is done.
mkdir -p "$work/taken.dat"
"$bin" reshape --home "$home" "$work/clarky.dat" --thickness 10 --camber 2 -o "$work/taken.dat" >/dev/null 2>"$work/err"
[ $? -eq 2 ] && grep -q "not a regular file" "$work/err"; check "reshape: a folder as the output is refused" $?
# A folder that cannot be made (a file of that name is in the way) fails the writing: status 1.
: > "$work/afile"
"$bin" reshape --home "$home" "$work/clarky.dat" --thickness 10 --camber 2 -o "$work/afile/x.dat" >/dev/null 2>"$work/err"
[ $? -eq 1 ] && grep -q "not written" "$work/err" && [ ! -e "$work/afile/x.dat" ]
check "reshape: a file that cannot be written" $?
: >"$work/plain"
"$bin" reshape --home "$home" "$work/clarky.dat" --thickness 10 --camber 2 -o "$work/plain/x.dat" >/dev/null 2>"$work/err"
[ $? -eq 1 ] && grep -q "is not a folder" "$work/err"; check "reshape: a folder that cannot be made is told" $?

# --- compare ---
"$bin" compare --home "$home" "$work/clarky.dat" "$work/naca0012.dat" --chord 150 -o "$out/cmp.png" >/dev/null 2>"$work/err"
check "compare png: exit status $?" $?
[ "$(head -c 8 "$out/cmp.png" | od -An -c | tr -d ' ')" = '211PNG\r\n032\n' ]; check "compare png: a PNG file" $?
"$bin" compare --home "$home" "$work/clarky.dat" "$work/naca0012.dat" --chord 150 -o "$out/cmp.pdf" >/dev/null 2>"$work/err"
check "compare pdf: exit status $?" $?
pdfinfo "$out/cmp.pdf" | grep -q "^Pages: *1$"; check "compare pdf: one sheet" $?
pdftotext "$out/cmp.pdf" - | grep -q "#2 : naca0012"; check "compare pdf: the names above" $?
bad "compare one file" 2 compare --home "$home" "$work/clarky.dat" --chord 150 -o "$work/bad/x.png"
bad "compare no chord" 2 compare --home "$home" "$work/clarky.dat" "$work/naca0012.dat" -o "$work/bad/x.png"
bad "compare a .dxf" 2 compare --home "$home" "$work/clarky.dat" "$work/naca0012.dat" --chord 150 -o "$work/bad/x.dxf"

# --- plot ---
# A rib file of a set: its title ends with the chord.
{ printf 'clarky Rib #03 Chord :  187.50\r\n'; tail -n +2 "$work/clarky.dat"; } >"$work/rib03.dat"
"$bin" plot --home "$home" "$work/rib03.dat" -o "$out/plot.dxf" >"$work/msg" 2>"$work/err"
check "plot dxf: exit status $?" $?
grep -q "Chord : 187.5 mm <> Information" "$work/msg"; check "plot: the title's chord" $?
python=""
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import ezdxf' >/dev/null 2>&1; then python="$candidate"; break; fi
done
[ -n "$python" ]; check "python3 with ezdxf" $?
if [ -n "$python" ]; then
    "$python" - "$out/plot.dxf" <<'PY'
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
xs = []
for e in doc.modelspace():
    if e.dxftype() == "LWPOLYLINE":
        xs += [p[0] for p in e.get_points()]
    elif e.dxftype() == "POLYLINE":
        xs += [v.dxf.location[0] for v in e.vertices]
span = max(xs) - min(xs)
sys.exit(0 if abs(span - 187.5) < 0.01 else 1)
PY
    check "plot dxf: drawn at 187.5 mm" $?
fi
"$bin" plot --home "$home" "$work/rib03.dat" --invert -o "$out/plot.png" >/dev/null 2>&1
check "plot png inverted: written" $?
"$bin" plot --home "$home" "$work/clarky.dat" --chord 120 -o "$out/plot.pdf" >"$work/msg" 2>&1
check "plot pdf: written" $?
grep -q "Chord : 120 mm" "$work/msg"; check "plot: no chord in the title, --chord used" $?
pdfinfo "$out/plot.pdf" | grep -q "^Pages: *1$"; check "plot pdf: one sheet" $?
bad "plot dxf inverted" 2 plot --home "$home" "$work/rib03.dat" --invert -o "$work/bad/x.dxf"
bad "plot no file" 2 plot --home "$home" -o "$work/bad/x.png"

for c in reshape compare plot; do
    "$bin" $c --help | grep -c "^Usage: morvaine-cli $c" >/dev/null; check "$c --help" $?
done

finish airfoil_views_cli
