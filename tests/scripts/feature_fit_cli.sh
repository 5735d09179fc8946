#!/usr/bin/env bash
# Holes and notches that do not fit the rib are refused by every command that
# makes a template: dxf, png and pdf of a 150 mm NACA 0009 tip rib with a
# 16 mm hole or two overlapping 3 mm notches, and the wing whose tip rib is
# that one: status 2, nothing written, the rib and the feature named. The
# same rib with a hole that fits is written.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1/morvaine-cli"
data="$2"
source "$(dirname "$0")/lib/checks.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home="$work/home"
# The messages are read in the program folder's language files.
mkdir -p "$home" && cp "$1"/*.lng "$home"/
"$bin" naca 0009 -o "$work/naca0009.dat" >/dev/null 2>&1
check "naca 0009 written" $?

refused() {  # description, the words the refusal must hold (grep -E), then the arguments
    local what="$1" words="$2"; shift 2
    "$bin" "$@" >"$work/out" 2>"$work/err"
    local status=$?
    [ "$status" -eq 2 ]; check "$what: status 2 (got $status)" $?
    grep -Eq "$words" "$work/err"; check "$what: says '$words'" $?
}

tip=(--home "$home" --airfoil "$work/naca0009.dat" --chord 150)
for kind in dxf png pdf; do
    refused "$kind, 16 mm hole" "naca0009.*Hole 1 breaks through the upper surface" \
        "$kind" "${tip[@]}" --hole 30%,16 -o "$work/hole.$kind"
    [ ! -e "$work/hole.$kind" ]; check "$kind, 16 mm hole: nothing written" $?
    refused "$kind, overlapping notches" "upper notch of spar 1 overlaps the upper notch of spar 2" \
        "$kind" "${tip[@]}" --spar 40,3,3,kind=parallel --spar 42,3,3,kind=parallel -o "$work/notch.$kind"
    [ ! -e "$work/notch.$kind" ]; check "$kind, overlapping notches: nothing written" $?
    "$bin" "$kind" "${tip[@]}" --hole 30%,8 --spar 40,3,3 --spar 43,3,3 -o "$work/fits.$kind" >/dev/null 2>&1
    check "$kind, features that fit: written" $?
    [ -s "$work/fits.$kind" ]; check "$kind, features that fit: the file is there" $?
done

# The hole fits the 250 mm root but breaks through the 150 mm tip.
mkdir -p "$work/wing"
refused "wing, hole too big for the tip rib" "Hole 1 breaks through" \
    wing --home "$home" --root "$data/naca2412.dat" --tip "$work/naca0009.dat" --root-chord 250 --tip-chord 150 \
    --ribs 3 --hole 30%,16 -o "$work/wing"
[ -z "$(ls -A "$work/wing")" ]; check "wing: nothing written" $?

finish "feature fit"
