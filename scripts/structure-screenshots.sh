#!/usr/bin/env bash
# Pictures of a rib carrying every structure feature of a built-up wing, for a
# person to look at, in docs/screenshots (English and French texts):
#   structure_rib_en.png, structure_rib_fr.png   jig tabs with a break-off neck on a
#       board line turned by 1.5 degrees, the sheeting stopped at 30 % and 40 % with
#       thinner capstrips behind and the control surface sheeted again from 80 %, the
#       hinge cut with its gap and bevel, a spar and a hole
#   structure_halfrib_en.png, structure_halfrib_fr.png   a half rib whose end leans
#       15 degrees aft against the spar, on a tab, with its sheeting stopped at the spar
# Usage: scripts/structure-screenshots.sh [bin dir] [output folder]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$here/build/bin}" && pwd)
out=${2:-$here/docs/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
program=$work/program
mkdir -p "$program"
cp "$here/lang/english.lng" "$here/lang/francais.lng" "$program/"
export QT_QPA_PLATFORM=offscreen

for language in english francais; do
    suffix=$([[ $language == english ]] && echo en || echo fr)
    printf '[Language]\nLangue=%s\n[Defaut]\nunit= mm\n' "$language" > "$program/morvaine.ini"
    "$bin/morvaine-cli" png --home "$program" --airfoil "$here/tests/data/naca2412.dat" --chord 250 \
        --sheeting 1.5 --te 0 --spar 25%,6,6 --hole 45%,16 \
        --tab 12%,10,neck=4 --tab 55%,12,neck=5 --board auto,washout=1.5 \
        --upper-sheeting-to 30% --lower-sheeting-to 40% --upper-sheeting-from 80% --lower-sheeting-from 80% \
        --capstrip 6,0.8 --hinge 75%,gap=2,bevel=30 \
        --text auto --text-at 80,-4 --zoom 3 -o "$out/structure_rib_$suffix.png"
    echo "    saved structure_rib_$suffix.png"
    "$bin/morvaine-cli" png --home "$program" --airfoil "$here/tests/data/naca2412.dat" --chord 250 \
        --sheeting 1.5 --te 0 --spar 28%,6,6 --tab 12%,10,neck=4 --board auto \
        --upper-sheeting-to 28% --lower-sheeting-to 28% --capstrip 6,0.8 --half-rib 30%,slant=15 \
        --text auto --text-at 10,-4 --zoom 3 -o "$out/structure_halfrib_$suffix.png"
    echo "    saved structure_halfrib_$suffix.png"
done
