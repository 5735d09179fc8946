#!/usr/bin/env bash
# `morvaine-cli ribset` and `taper` end to end: the files of a set, the
# summary printed and written, the language in use, refusals (status 2,
# nothing written) and a folder that is not there (status 1).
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

ends=(--home "$home" --root "$data/naca2412.dat" --tip "$data/SD7003.dat")
"$bin" ribset "${ends[@]}" --root-chord 200 --tip-chord 120 --ribs 3 -o "$out" >"$work/msg" 2>"$work/err"
check "full set: exit status $?" $?
[ "$(ls "$out" | wc -l)" -eq 6 ]; check "full set: five ribs and the summary" $?
[ -s "$out/naca2412&SD7003R05.dat" ]; check "full set: last rib named 05" $?
head -1 "$out/naca2412&SD7003R03.dat" | grep -q $'^Rib 3 Chord :  160.00\r$'; check "full set: title of rib 3" $?
grep -q "naca2412&SD7003R05.dat Rib 5 Chord :  120.00" "$work/msg"; check "full set: summary printed" $?
[ ! -s "$work/err" ]; check "full set: nothing on stderr" $?
tail -1 "$out/naca2412&SD7003.txt" | grep -q $'^Rib #05 Chord :  120.00\r$'; check "full set: summary file" $?
# Each rib file opens as an airfoil, its title as the airfoil's title.
for f in "$out"/*.dat; do
    "$bin" info "$f" --json >"$work/info" 2>/dev/null
    checked=$?; check "info reads $(basename "$f")" "$checked"
    grep -q '"title": "Rib [0-9] Chord :  [0-9]*\.[0-9][0-9]"' "$work/info"; checked=$?; check "title of $(basename "$f")" "$checked"
done

# Variable spacing: 3 mm ribs, 98 mm gaps give the full set's airfoils.
mkdir -p "$work/var"
"$bin" ribset "${ends[@]}" --root-chord 200 --tip-chord 120 --ribs 3 --thicknesses 2,2,2,2,2 \
    --gaps 98,98,98,98 -o "$work/var" >"$work/msg" 2>"$work/err"
check "variable set: exit status $?" $?
for k in 1 2 3 4 5; do
    cmp -s "$out/naca2412&SD7003R0$k.dat" "$work/var/naca2412&SD7003R0$k.dat"; check "variable set: rib $k as in the full set" $?
done
tail -1 "$work/var/naca2412&SD7003.txt" | grep -q " =  402 mm"$'\r$'; check "variable set: total length" $?

# French texts, inch names.
mkdir -p "$work/fr" "$work/frhome"
cp "$1"/*.lng "$work/frhome/" 2>/dev/null
printf '[Language]\nLangue=francais\n' >"$work/frhome/morvaine.ini"
"$bin" ribset --home "$work/frhome" --root "$data/naca2412.dat" --tip "$data/SD7003.dat" --unit in \
    --root-chord 7.7/8 --tip-chord 6 --ribs 1 -o "$work/fr" >"$work/msg" 2>"$work/err"
check "inches: exit status $?" $?
ls "$work/fr" | grep -q 'in\.dat$'; check "inches: names end in in.dat" $?
head -1 "$work/fr"/*01in.dat | grep -q ': 7.7/8 in'$'\r$'; check "inches: end rib title as typed" $?

bad() {  # description, expected status, then the arguments
    local what="$1" want="$2"; shift 2
    rm -rf "$work/bad"; mkdir -p "$work/bad"
    "$bin" "$@" >/dev/null 2>"$work/err"
    local status=$?
    [ $status -eq "$want" ]; check "$what: exit status $status" $?
    [ -s "$work/err" ]; check "$what: a message" $?
    [ -z "$(ls "$work/bad")" ]; check "$what: nothing written" $?
}
set_=(ribset "${ends[@]}" --root-chord 200 --tip-chord 120)
bad "91 ribs" 2 "${set_[@]}" --ribs 91 -o "$work/bad"
grep -q "90 Ribs !" "$work/err"; check "91 ribs: the limit named" $?
bad "count 0" 2 "${set_[@]}" --ribs 0 -o "$work/bad"
bad "count not digits" 2 "${set_[@]}" --ribs 3.5 -o "$work/bad"
bad "chord above 1999" 2 ribset "${ends[@]}" --root-chord 1999.5 --tip-chord 120 --ribs 3 -o "$work/bad"
grep -q "1999 mm !" "$work/err"; check "chord above 1999: the limit named" $?
bad "tip larger" 2 ribset "${ends[@]}" --root-chord 100 --tip-chord 120 --ribs 3 -o "$work/bad"
bad "tip missing" 2 ribset --home "$home" --root "$data/naca2412.dat" --tip "$work/none.dat" --root-chord 200 \
    --tip-chord 120 --ribs 3 -o "$work/bad"
bad "13 variable ribs" 2 "${set_[@]}" --ribs 13 --thicknesses 2 --gaps 2 -o "$work/bad"
bad "a gap missing" 2 "${set_[@]}" --ribs 1 --thicknesses 2,2,2 --gaps 50 -o "$work/bad"
bad "a gap of 0" 2 "${set_[@]}" --ribs 1 --thicknesses 2,2,2 --gaps 50,0 -o "$work/bad"
bad "no output" 2 "${set_[@]}" --ribs 3
bad "unknown option" 2 "${set_[@]}" --ribs 3 --colour red -o "$work/bad"
# A missing -o folder is made, as mkdir -p would; one refused is not.
"$bin" "${set_[@]}" --ribs 3 -o "$work/no/such" >/dev/null 2>"$work/err"
status=$?
[ $status -eq 0 ] && [ "$(ls "$work/no/such" | wc -l)" -eq 6 ]; check "missing folder: made and filled, status $status" $?
bad "a refusal into a missing folder" 2 "${set_[@]}" --ribs 91 -o "$work/bad/new"
: >"$work/plain"
"$bin" "${set_[@]}" --ribs 3 -o "$work/plain/sub" >/dev/null 2>"$work/err"
[ $? -eq 1 ] && grep -q "is not a folder" "$work/err"; check "a folder that cannot be made: status 1, said" $?

# A re-run that fails half-way (no file can go where its last rib goes)
# leaves the earlier run whole: no new rib beside an old summary.
"$bin" "${set_[@]}" --ribs 3 -o "$work/rerun" >/dev/null 2>&1
before=$(cd "$work/rerun" && md5sum ./* | sort)
mkdir -p "$work/rerun/naca2412&SD7003R06.dat"
"$bin" ribset "${ends[@]}" --root-chord 300 --tip-chord 150 --ribs 4 -o "$work/rerun" >/dev/null 2>"$work/err"
[ $? -eq 1 ]; check "failed re-run: status 1" $?
rmdir "$work/rerun/naca2412&SD7003R06.dat"
[ "$(cd "$work/rerun" && md5sum ./* | sort)" = "$before" ] && [ -z "$(ls -A "$work/rerun" | grep '^\.')" ]
check "failed re-run: the earlier run whole, nothing hidden left" $?
"$bin" ribset --help | grep -c -- "--thicknesses" >/dev/null; check "ribset --help" $?

# taper
"$bin" taper --home "$home" --root-chord 200 --tip-chord 100 --ribs 4 --panel 600 --rib-thickness 2 >"$work/table"
check "taper: exit status $?" $?
grep -q "= 117.6 mm" "$work/table"; check "taper: spacing" $?
[ "$(grep -cE '^ ?[0-9]+ +[0-9]+' "$work/table")" -eq 6 ]; check "taper: six rows" $?
grep -qE '^3 +160$' "$work/table"; check "taper: chord of rib 3" $?
"$bin" taper --home "$home" --root-chord 200 --tip-chord 100 --ribs 1 --spar-root 50 --spar-tip 30 >"$work/table"
grep -qE '^2 +150 +40$' "$work/table"; check "taper: spar column" $?
"$bin" taper --home "$home" --root-chord 100 --tip-chord 200 --ribs 1 >/dev/null 2>"$work/err"
[ $? -eq 2 ] && [ -s "$work/err" ]; check "taper: tip larger refused" $?
"$bin" taper --home "$home" --root-chord 200 --tip-chord 100 --ribs x >/dev/null 2>&1
[ $? -eq 2 ]; check "taper: count not a number refused" $?
"$bin" taper --home "$home" --root-chord 200 --tip-chord 100 --ribs 4 --panel 600 --rib-thickness 200 >"$work/table" 2>"$work/err"
[ $? -eq 2 ] && grep -q "no room" "$work/err" && ! grep -q "Rib spacing" "$work/table"
check "taper: ribs thicker than the panel refused" $?
"$bin" taper --help | grep -c -- "--rib-thickness" >/dev/null; check "taper --help" $?

finish ribset_cli
