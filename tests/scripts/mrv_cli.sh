#!/usr/bin/env bash
# morvaine-cli takes a rib components file as RIB: the DXF of the hand-written
# two-spar file holds its spar notches and its hole (read back by ezdxf), the
# airfoil is found through --airfoils or the settings' airfoil folder, and
# neither an earlier-layout file nor a refused one is changed on disk.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1/morvaine-cli"
data="$2"
source "$(dirname "$0")/lib/checks.bash"
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3

export QT_QPA_PLATFORM=no-such-platform
unset DISPLAY WAYLAND_DISPLAY

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/airfoils/naca" "$work/ribs"
cp "$data/naca2412.dat" "$work/airfoils/naca/"
cp "$data/rib_two_spars.mrv" "$data/rib_earlier.mrv" "$work/ribs/"

# Entities per (type, layer), as an independent reader sees them.
entities() {
    "$py" - "$1" <<'EOF'
import sys
from collections import Counter
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
for (kind, layer), n in sorted(Counter((e.dxftype(), e.dxf.layer) for e in doc.modelspace()).items()):
    print(kind, layer, n)
EOF
}

# 1. Airfoil through --airfoils (searched with its sub-folders), no settings file.
"$bin" dxf "$work/ribs/rib_two_spars.mrv" --airfoils "$work/airfoils" -o "$work/a.dxf" --home "$work/home" 2>"$work/err"
status=$?; check "two spars: exit status $status ($(cat "$work/err"))" $status
out=$(entities "$work/a.dxf")
# Spar 0 notched above and below, spar 1 above: three closed notches; one circular hole.
grep -qx "POLYLINE LONG 3" <<<"$out"; check "three spar notches on LONG: $out" $?
grep -qx "CIRCLE TROU 1" <<<"$out"; check "one hole on TROU: $out" $?
closed=$("$py" - "$work/a.dxf" <<'EOF'
import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
notches = [e for e in doc.modelspace() if e.dxftype() == "POLYLINE" and e.dxf.layer == "LONG"]
print(sum(1 for e in notches if e.is_closed and len(list(e.vertices)) == 4))
hole = [e for e in doc.modelspace() if e.dxftype() == "CIRCLE"][0]
print(round(hole.dxf.radius, 3), round(hole.dxf.center.x, 3))
EOF
)
[ "$closed" = $'3\n5.0 80.0' ] ; check "closed 4-vertex notches and a 10 mm hole centred 80 mm from the LE: $closed" $?

# 2. Airfoil through the settings' airfoil folder.
printf '[Repertoires]\r\nInstall=1\r\nRepProfil=%s/\r\nRepProfilevol=%s/\r\n[Defaut]\r\nunit=mm\r\n' \
    "$work/airfoils" "$work/home" >"$work/home/morvaine.ini"
"$bin" dxf "$work/ribs/rib_two_spars.mrv" -o "$work/b.dxf" --home "$work/home" 2>"$work/err"
status=$?; check "settings folder: exit status $status ($(cat "$work/err"))" $status
cmp -s "$work/a.dxf" "$work/b.dxf"; check "same drawing either way" $?

# 3. An earlier-layout file is drawn but left as it is.
before=$(md5sum <"$work/ribs/rib_earlier.mrv")
"$bin" dxf "$work/ribs/rib_earlier.mrv" -o "$work/c.dxf" --home "$work/home" 2>"$work/err"
status=$?; check "earlier layout: exit status $status ($(cat "$work/err"))" $status
[ "$(md5sum <"$work/ribs/rib_earlier.mrv")" = "$before" ] && [ ! -e "$work/ribs/rib_earlier.mrv.bak" ]
check "earlier layout untouched by the batch command" $?

# 4. Refusals: a foreign file, a missing airfoil, a name that is a path, conflicting options.
cp "$data/naca2412.dat" "$work/ribs/foreign.mrv"
"$bin" dxf "$work/ribs/foreign.mrv" -o "$work/d.dxf" --home "$work/home" 2>"$work/err"
[ $? -eq 2 ] && grep -q "error 321" "$work/err" && [ ! -e "$work/d.dxf" ]
status=$?; check "foreign file refused: $(cat "$work/err")" $status
cmp -s "$data/naca2412.dat" "$work/ribs/foreign.mrv"; check "foreign file untouched" $?

sed 's|^naca2412\.dat\r$|../naca/naca2412.dat\r|' "$data/rib_two_spars.mrv" >"$work/ribs/path.mrv"
"$bin" dxf "$work/ribs/path.mrv" --airfoils "$work/airfoils/naca" -o "$work/e.dxf" --home "$work/home" 2>"$work/err"
[ $? -eq 2 ] && grep -q "found in none" "$work/err"; status=$?; check "airfoil name with a path refused: $(cat "$work/err")" $status

"$bin" dxf "$work/ribs/rib_two_spars.mrv" --chord 300 -o "$work/f.dxf" --home "$work/home" 2>/dev/null
[ $? -eq 2 ]; check "--chord with a rib components file refused" $?
"$bin" dxf "$work/ribs/rib_two_spars.mrv" --airfoil "$data/naca2412.dat" -o "$work/f.dxf" --home "$work/home" 2>/dev/null
[ $? -eq 2 ]; check "--airfoil with a rib components file refused" $?

# 5. An airfoil in none of the folders is looked for beside the rib file, not in its sub-folders;
#    the refusal names every folder searched.
mkdir -p "$work/beside/sub" "$work/home5" "$work/empty"
printf '[Repertoires]\r\nInstall=1\r\nRepProfil=%s/\r\nRepProfilevol=%s/\r\n[Defaut]\r\nunit=mm\r\n' \
    "$work/empty" "$work/empty" >"$work/home5/morvaine.ini"
cp "$data/rib_two_spars.mrv" "$work/beside/"
cp "$data/naca2412.dat" "$work/beside/sub/"
"$bin" dxf "$work/beside/rib_two_spars.mrv" -o "$work/g.dxf" --home "$work/home5" 2>"$work/err"
[ $? -eq 2 ] && grep -qF "$work/empty/, $work/empty/, $work/beside/" "$work/err" && [ ! -e "$work/g.dxf" ]
status=$?; check "airfoil in a sub-folder of the rib's folder refused, the folders named: $(cat "$work/err")" $status
cp "$data/naca2412.dat" "$work/beside/"
"$bin" dxf "$work/beside/rib_two_spars.mrv" -o "$work/g.dxf" --home "$work/home5" 2>"$work/err"
status=$?; check "airfoil beside the rib: exit status $status ($(cat "$work/err"))" $status
cmp -s "$work/a.dxf" "$work/g.dxf"; check "the same drawing as through the airfoil folder" $?

# 6. A chord that is not positive is refused where it enters, nothing written.
for chord in 0 -200 abc; do
    sed "7s|^200\r\$|$chord\r|" "$data/rib_two_spars.mrv" >"$work/ribs/chord.mrv"
    "$bin" dxf "$work/ribs/chord.mrv" -o "$work/h.dxf" --home "$work/home" 2>"$work/err"
    [ $? -eq 2 ] && grep -q "line 7: the chord" "$work/err" && [ ! -e "$work/h.dxf" ]
    status=$?; check "rib file with the chord $chord refused: $(cat "$work/err")" $status
done
for chord in 0 0/8 -5; do
    "$bin" dxf --airfoil "$data/naca2412.dat" --chord "$chord" -o "$work/h.dxf" --home "$work/home" 2>"$work/err"
    [ $? -eq 2 ] && grep -q -- "--chord" "$work/err" && [ ! -e "$work/h.dxf" ]
    status=$?; check "--chord $chord refused: $(cat "$work/err")" $status
done


# 7. Lengths no drawing can use, wherever they come from: a .mrv sheeting of
#    1e30 or nan is refused on its line; the settings' chord 0 is not blamed
#    on --chord and is replaced by the built-in 200 mm with a warning.
for sheeting in 1e30 nan 1.#QNAN; do
    sed "8s|^.*\r\$|$sheeting\r|" "$data/rib_two_spars.mrv" >"$work/ribs/sheet.mrv"
    "$bin" dxf "$work/ribs/sheet.mrv" --airfoils "$work/airfoils" -o "$work/i.dxf" --home "$work/home" 2>"$work/err"
    [ $? -eq 2 ] && grep -q "line 8: the sheeting" "$work/err" && [ ! -e "$work/i.dxf" ]
    status=$?; check "rib file with the sheeting $sheeting refused: $(cat "$work/err")" $status
done
mkdir -p "$work/home7"
printf '[Repertoires]\nInstall=1\n[Defaut]\ncordeAfich=0\n' >"$work/home7/morvaine.ini"
"$bin" dxf --airfoil "$data/naca2412.dat" -o "$work/j.dxf" --home "$work/home7" 2>"$work/err"
status=$?
[ $status -eq 0 ] && grep -q "cordeAfich = 0 is not greater than 0; 200 is used" "$work/err" && ! grep -q -- "--chord" "$work/err"
status=$?; check "settings chord 0: drawn at 200 with a warning, --chord not named: $(cat "$work/err")" $status

# 8. Two airfoil files of the name the rib gives: the rule picks one, stderr names it and the other.
mkdir -p "$work/dup/a" "$work/dup/b"
cp "$data/naca2412.dat" "$work/dup/a/"; cp "$data/naca2412.dat" "$work/dup/b/"
"$bin" dxf "$work/ribs/rib_two_spars.mrv" --airfoils "$work/dup" -o "$work/k.dxf" --home "$work/home" 2>"$work/err"
status=$?
[ $status -eq 0 ] && grep -q "warning" "$work/err" && grep -qF "$work/dup/b/naca2412.dat" "$work/err" &&
    grep -qF "$work/dup/a/naca2412.dat" "$work/err"
status=$?; check "duplicate airfoil names told on stderr, exit 0: $(cat "$work/err")" $status

# 9. --home naming a folder that does not exist: read as empty, never made.
"$bin" dxf --airfoil "$data/naca2412.dat" -o "$work/l.dxf" --home "$work/no-such-home" 2>"$work/err"
status=$?
[ $status -eq 0 ] && [ ! -e "$work/no-such-home" ]
status=$?; check "--home of a missing folder is not created: $(cat "$work/err")" $status

finish
