#!/usr/bin/env bash
# `morvaine-cli oblique`, `incline` and `dihedral` end to end: the files
# written (read back by `info`), the computed values printed, refusals
# (status 2, nothing written), -o naming the input, a file that cannot be
# written (status 1).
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
cp "$data/clarky.dat" "$work/clarky.dat"

# Mode 1: the template chord given, the longer oblique rib computed.
"$bin" oblique --home "$home" "$work/clarky.dat" --angle 30 --template-chord 200 -o "$out/obl.dat" >"$work/msg" 2>"$work/err"
check "oblique: exit status $?" $?
grep -q ": 400 mm$" "$work/msg"; check "oblique: internal chord 400 printed" $?
head -1 "$out/obl.dat" | grep -q $'^Oblique rib (from the wing\'s airfoil) Chord :  400.00mm Angle  30.00°\r$'
check "oblique: title line names the oblique rib" $?
# Every Y halved, X as read: compare with the source file, point by point.
paste <(tail -n +2 "$work/clarky.dat") <(tail -n +2 "$out/obl.dat" | tr -d '\r') | awk '
    { if (($1 - $3) ^ 2 > 1e-16) bad++; if (($2 / 2 - $4) ^ 2 > 1e-16) bad++; n++ }
    END { exit (bad > 0 || n != 121) }'
check "oblique: X kept, every Y halved, 121 points" $?
"$bin" info "$out/obl.dat" >/dev/null 2>&1; check "oblique: the file opens as an airfoil" $?

"$bin" oblique --home "$home" "$work/clarky.dat" --angle 30 --internal-chord 400 -o "$out/obl0.dat" >"$work/msg" 2>&1
grep -q ": 200 mm$" "$work/msg"; check "oblique mode 0: template chord 200 printed" $?
head -1 "$out/obl0.dat" | grep -q $'^Square rib (from the oblique section) Chord :  200.00mm'
check "oblique mode 0: title line names the square rib" $?
"$bin" incline --home "$home" "$work/clarky.dat" --angle 60 -o "$out/inc.dat" >"$work/msg" 2>&1
check "incline: exit status $?" $?
head -1 "$out/inc.dat" | grep -q $'^Dihedral angle  60.00°\r$'; check "incline: title line in the language in force" $?
paste <(tail -n +2 "$work/clarky.dat") <(tail -n +2 "$out/inc.dat" | tr -d '\r') | awk '
    { if (($2 * 2 - $4) ^ 2 > 1e-16) bad++ } END { exit bad > 0 }'
check "incline: every Y doubled" $?

bad() {  # description, expected status, then the arguments
    local what="$1" want="$2"; shift 2
    rm -rf "$work/bad"; mkdir -p "$work/bad"
    "$bin" "$@" >/dev/null 2>"$work/err"
    local status=$?
    [ $status -eq "$want" ]; check "$what: exit status $status" $?
    [ -s "$work/err" ]; check "$what: a message" $?
    [ -z "$(ls "$work/bad")" ]; check "$what: nothing written" $?
}
ob=(oblique --home "$home" "$work/clarky.dat")
bad "oblique 90 in mode 0" 2 "${ob[@]}" --angle 90 --internal-chord 200 -o "$work/bad/x.dat"
grep -q "89° !" "$work/err"; check "oblique 90 in mode 0: the limit named" $?
bad "oblique no angle" 2 "${ob[@]}" --angle 0 --template-chord 200 -o "$work/bad/x.dat"
bad "oblique both chords" 2 "${ob[@]}" --angle 30 --template-chord 200 --internal-chord 300 -o "$work/bad/x.dat"
bad "oblique chord 0" 2 "${ob[@]}" --angle 30 --template-chord 0 -o "$work/bad/x.dat"
bad "incline 90" 2 incline --home "$home" "$work/clarky.dat" --angle 90 -o "$work/bad/x.dat"
bad "incline 89.9999" 2 incline --home "$home" "$work/clarky.dat" --angle 89.9999 -o "$work/bad/x.dat"
bad "oblique 0.000000001" 2 "${ob[@]}" --angle 0.000000001 --template-chord 200 -o "$work/bad/x.dat"
grep -q "1999 mm !" "$work/err"; check "oblique 0.000000001: the longest chord named" $?
awk 'NR == 4 { $2 = "1e308" } { print }' "$work/clarky.dat" >"$work/tall.dat"
bad "incline of heights past what a number holds" 2 incline --home "$home" "$work/tall.dat" --angle 60 -o "$work/bad/x.dat"
bad "incline not an airfoil" 2 incline --home "$home" "$work/none.dat" --angle 10 -o "$work/bad/x.dat"
before=$(md5sum <"$work/clarky.dat")
"$bin" incline --home "$home" "$work/clarky.dat" --angle 10 -o "$work/../$(basename "$work")/clarky.dat" >/dev/null 2>&1
[ $? -eq 2 ] && [ "$(md5sum <"$work/clarky.dat")" = "$before" ]; check "incline: -o naming the input refused" $?
"$bin" incline --home "$home" "$work/clarky.dat" --angle 10 -o "$work/no/such/x.dat" >/dev/null 2>"$work/err"
[ $? -eq 1 ] && grep -q "Angle/OK" "$work/err"; check "incline: a file that cannot be written" $?
[ ! -e "$work/no" ]; check "incline: nothing left behind" $?

# dihedral
[ "$("$bin" dihedral --home "$home" --length 500 --height 50)" = "angle: 5.71°" ]; check "dihedral: angle" $?
[ "$("$bin" dihedral --home "$home" --angle 5 --length 500)" = "height: 43.744 mm" ]; check "dihedral: height" $?
[ "$("$bin" dihedral --home "$home" --angle 5 --height 43.744)" = "length: 499.996 mm" ]; check "dihedral: length" $?
"$bin" dihedral --home "$home" --angle 95 --length 10 >"$work/msg" 2>"$work/err"
[ $? -eq 0 ] && grep -q "89°" "$work/err" && grep -q "^height: 572.9" "$work/msg"; check "dihedral: 95 taken as 89" $?
for args in "--angle 0 --height 50" "--length 0 --height 50" "--angle 5" "--angle 5 --length 1 --height 1"; do
    # shellcheck disable=SC2086
    "$bin" dihedral --home "$home" $args >"$work/msg" 2>"$work/err"
    [ $? -eq 2 ] && [ -s "$work/err" ] && [ ! -s "$work/msg" ]; check "dihedral $args: refused" $?
done
for c in oblique incline dihedral; do
    "$bin" $c --help | grep -c "^Usage: morvaine-cli $c" >/dev/null; check "$c --help" $?
done

finish angle_tools_cli
