#!/usr/bin/env bash
# morvaine-cli repair and --repair: near-miss files repaired into a copy or in
# memory, never over the original; what cannot be repaired is status 2 with
# nothing written.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1/morvaine-cli"
data="$2"
source "$(dirname "$0")/lib/checks.bash"
export QT_QPA_PLATFORM=no-such-platform
unset DISPLAY WAYLAND_DISPLAY
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Each repairs, says what it changed, and the copy opens as it is.
while IFS='|' read -r file said; do
    [ -z "$file" ] && continue
    cp "$data/$file" "$tmp/in.dat"
    out=$("$bin" repair "$tmp/in.dat" -o "$tmp/out.dat")
    [ $? -eq 0 ]; check "$file: repaired" $?
    grep -q "$said" <<<"$out"; check "$file: tells '$said'" $?
    cmp -s "$data/$file" "$tmp/in.dat"; check "$file: original untouched" $?
    "$bin" info "$tmp/out.dat" >/dev/null; check "$file: the copy opens" $?
    rm -f "$tmp/out.dat"
done <<'TABLE'
HD14.dat|chord was 1.00002
s4233.dat|first point's X was set to 1 exactly; it was 0.99999
clarky-twoblock.dat|two blocks
naca0012-twoblock.dat|two blocks
RG15-percent.dat|chord was 100
clarky-mm.dat|leading edge, now at X = 0, was at X = 25
TABLE

# Refused: status 2, nothing written.
printf 'Dear builder,\nthe ribs are in the post.\n' >"$tmp/letter.dat"
printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR' >"$tmp/picture.dat"
head -62 "$data/clarky.dat" >"$tmp/upper.dat"
for f in "$data/clarky.dat" "$tmp/letter.dat" "$tmp/picture.dat" "$tmp/upper.dat" "$tmp/missing.dat"; do
    "$bin" repair "$f" -o "$tmp/out.dat" 2>/dev/null
    s=$?
    [ $s -eq 2 ] && [ ! -e "$tmp/out.dat" ]; checked=$?; check "$(basename "$f"): refused, status $s, nothing written" "$checked"
done
cp "$data/HD14.dat" "$tmp/HD14.dat"
"$bin" repair "$tmp/HD14.dat" -o "$tmp/../$(basename "$tmp")/HD14.dat" 2>/dev/null
[ $? -eq 2 ]; check "-o naming the input refused" $?
cmp -s "$data/HD14.dat" "$tmp/HD14.dat"; check "the input stays as it was" $?
"$bin" repair "$tmp/HD14.dat" 2>/dev/null
[ $? -eq 2 ]; check "no -o refused" $?
"$bin" repair --help | grep -c "^Usage: morvaine-cli repair FILE -o OUT.dat" >/dev/null; check "repair --help" $?

# --repair: in memory, said on stderr; without it the file stays refused.
"$bin" dxf --airfoil "$tmp/HD14.dat" -o "$tmp/a.dxf" 2>/dev/null
[ $? -eq 2 ] && [ ! -e "$tmp/a.dxf" ]; check "dxf without --repair refuses HD14" $?
err=$("$bin" dxf --airfoil "$tmp/HD14.dat" --repair -o "$tmp/a.dxf" 2>&1 >/dev/null)
[ $? -eq 0 ] && [ -s "$tmp/a.dxf" ]; check "dxf --repair draws HD14" $?
grep -q "repaired in memory" <<<"$err"; check "dxf --repair says so on stderr" $?
cmp -s "$data/HD14.dat" "$tmp/HD14.dat"; check "--repair leaves the file as it is" $?
"$bin" dxf --airfoil "$data/clarky.dat" --repair -o "$tmp/c.dxf" 2>"$tmp/err"
[ $? -eq 0 ] && [ ! -s "$tmp/err" ]; check "--repair is silent on a file that opens" $?
"$bin" dxf "$data/rib_two_spars.mrv" --repair -o "$tmp/m.dxf" 2>/dev/null
[ $? -eq 2 ]; check "--repair without --airfoil refused" $?
mkdir "$tmp/set"
"$bin" ribset --root "$tmp/HD14.dat" --tip "$data/clarky-twoblock.dat" --root-chord 200 --tip-chord 150 \
    --ribs 2 -o "$tmp/set" >/dev/null 2>&1
[ $? -eq 2 ] && [ -z "$(ls "$tmp/set")" ]; check "ribset without --repair refuses" $?
"$bin" ribset --root "$tmp/HD14.dat" --tip "$data/clarky-twoblock.dat" --root-chord 200 --tip-chord 150 \
    --ribs 2 --repair -o "$tmp/set" >/dev/null 2>"$tmp/err"
[ $? -eq 0 ] && [ "$(ls "$tmp/set" | wc -l)" -eq 5 ]; check "ribset --repair writes the set" $?
[ "$(grep -c 'repaired in memory' "$tmp/err")" -eq 2 ]; check "ribset --repair tells both ends" $?

finish repair_cli
