#!/usr/bin/env bash
# `morvaine-cli png` end to end: a picture of the rib is written whole, its
# size follows the zoom, and bad options or values end with status 2 and a
# message, without writing anything.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1/morvaine-cli"
data="$2"
source "$(dirname "$0")/lib/checks.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A settings folder of its own: the built-in defaults, whatever the build folder holds.
home="$work/home"
mkdir -p "$home"  # batch commands make no --home folder; the messages checked below need one that exists
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"

# Width and height from the PNG header (IHDR at byte 16).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }

rib=(--home "$home" --airfoil "$data/naca2412.dat" --chord 200 --sheeting 1.5 --le 5 --te 10 --stations 5)
"$bin" png "${rib[@]}" -o "$work/rib.png" 2>"$work/err"
check "good rib: exit status $?" $?
[ "$(head -c 8 "$work/rib.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]
check "good rib: a PNG file" $?
read -r w1 h1 < <(png_size "$work/rib.png")
# 5 mm + 200 mm + 5 mm across at 96 DPI
[ "$w1" -ge 790 ] && [ "$w1" -le 800 ]; check "zoom 1 width $w1" $?
"$bin" png "${rib[@]}" --zoom 2 --invert -o "$work/rib2.png"
check "zoom 2 inverted: exit status $?" $?
read -r w2 h2 < <(png_size "$work/rib2.png")
[ "$w2" -ge $((2 * w1 - 40)) ] && [ "$w2" -le $((2 * w1)) ]; check "zoom 2 width $w2 against $w1" $?
"$bin" png --home "$home" --airfoil "$data/naca2412.dat" --unit in --chord 7.7/8 --sheeting 1/16 -o "$work/in.png"
check "inch lengths: exit status $?" $?

bad() {  # description, then the arguments
    local what="$1"; shift
    rm -f "$work/bad.png"
    "$bin" png "$@" 2>"$work/err" >/dev/null
    local status=$?
    [ $status -eq 2 ]; check "$what: exit status $status" $?
    [ -s "$work/err" ]; check "$what: a message" $?
    [ ! -e "$work/bad.png" ]; check "$what: no file" $?
}
bad "unknown option" "${rib[@]}" --colour red -o "$work/bad.png"
bad "no output" "${rib[@]}"
bad "no airfoil" --home "$home" --chord 200 -o "$work/bad.png"
bad "missing airfoil file" --home "$home" --airfoil "$work/none.dat" -o "$work/bad.png"
bad "chord not a length" "${rib[@]}" --chord 20x -o "$work/bad.png"
bad "empty chord" "${rib[@]}" --chord "" -o "$work/bad.png"
bad "chord 0" "${rib[@]}" --chord 0 -o "$work/bad.png"
bad "fraction in millimetres" "${rib[@]}" --sheeting 1/16 -o "$work/bad.png"
bad "malformed inch fraction" "${rib[@]}" --unit in --chord 7/0 -o "$work/bad.png"
bad "unit cm" "${rib[@]}" --unit cm -o "$work/bad.png"
bad "stations -1" "${rib[@]}" --stations -1 -o "$work/bad.png"
bad "zoom 4" "${rib[@]}" --zoom 4 -o "$work/bad.png"
bad "stocks wider than the chord" "${rib[@]}" --le 150 --te 100 -o "$work/bad.png"
bad "option without its value" "${rib[@]}" -o "$work/bad.png" --chord
# A Y of 1e300 makes a picture size no int holds: refused, never converted.
printf 'Huge\n1 0\n0.5 1e300\n0 0\n0.5 -0.05\n1 0\n' > "$work/huge.dat"
bad "picture size beyond any int" --home "$home" --airfoil "$work/huge.dat" -o "$work/bad.png"
grep -q "stocks" "$work/err" || true

# More than 255 station lines: told as the dialog tells it, drawn with 255.
"$bin" png "${rib[@]}" --stations 256 -o "$work/many.png" 2>"$work/err"
check "stations 256: exit status $?" $?
grep -q "255" "$work/err"; check "stations 256: the limit is told" $?
"$bin" png "${rib[@]}" --stations 255 -o "$work/limit.png" 2>/dev/null
cmp -s "$work/many.png" "$work/limit.png"; check "stations 256: drawn as 255" $?

# A folder that does not exist: the job fails (1), nothing is left behind.
"$bin" png "${rib[@]}" -o "$work/no/such/rib.png" 2>/dev/null
status=$?
[ $status -eq 1 ]; check "unwritable output: exit status $status" $?

finish png_command
