#!/usr/bin/env bash
# morvaine-cli naca and the airfoil pack made with it: every file opens, a
# refused code or count is status 2 with nothing written.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1/morvaine-cli"
pack="$1/airfoils"
source "$(dirname "$0")/lib/checks.bash"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$bin" naca 2412 -o "$tmp/a.dat"; check "2412 written" $?
head -1 "$tmp/a.dat" | grep -q $'^NACA 2412\r$'; check "title line NACA 2412, CR LF" $?
[ "$(grep -c . "$tmp/a.dat")" -eq 162 ]; check "161 points by default" $?
"$bin" info "$tmp/a.dat" | grep -q '^pointCount: 161'; check "the reader takes it" $?
"$bin" naca "NACA 23015" --points 200 --closed-te -o "$tmp/b.dat"; check "23015, 200 a side, closed" $?
sed -n '2p;$p' "$tmp/b.dat" | tr -d '\r' | sort -u | grep -c . | grep -q '^1$'; check "closed: both ends one point" $?
"$bin" info "$tmp/b.dat" >/dev/null; check "23015 opens" $?

for args in "23112" "2400" "2012" "26012" "12345x" "2412 --points 5" "2412 --points 1001"; do
    # shellcheck disable=SC2086
    "$bin" naca $args -o "$tmp/no.dat" 2>/dev/null
    s=$?
    [ $s -eq 2 ] && [ ! -e "$tmp/no.dat" ]; check "naca $args: refused ($s), nothing written" $?
done
"$bin" naca 0012 2>/dev/null; [ $? -eq 2 ]; check "no -o refused" $?
"$bin" naca --help | grep -c '^Usage: morvaine-cli naca CODE' >/dev/null; check "naca --help" $?

# The pack: the NACA families beside the shipped airfoils, each accepted.
count=0
for f in "$pack"/*.dat; do
    "$bin" info "$f" >/dev/null 2>&1; checked=$?; check "pack: $(basename "$f") opens" "$checked"
    count=$((count + 1))
done
for c in 0009 0012 0015 0018 2409 2415 2418 4409 4412 4415 4418 23009 23012 23015 23018; do
    head -1 "$pack/naca$c.dat" | grep -q "^NACA $c"; check "pack holds naca$c.dat" $?
done
[ "$count" -ge 19 ]; check "pack of $count files" $?
finish naca_cli
