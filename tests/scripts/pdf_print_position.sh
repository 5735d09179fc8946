#!/usr/bin/env bash
# morvaine-cli pdf with a rib taller than the default print position leaves
# room for: an 800 mm NACA 2412 reaches 63 mm above the chord line, the
# default position is 50 mm. A template the sheet cuts is refused (status 2,
# nothing written) with the position that fits; at that position it prints
# and nothing is said.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1"
data="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
cp "$bin"/*.lng "$work/home/" 2>/dev/null
export HOME="$work"
unset DISPLAY WAYLAND_DISPLAY
cli() { "$bin/morvaine-cli" pdf --airfoil "$data/naca2412.dat" --home "$work/home" --chord 800 "$@"; }

fails=0
check() { [ "$2" -eq 0 ] || { echo "FAIL: $1"; fails=$((fails + 1)); }; }

cli -o "$work/tall.pdf" >/dev/null 2>"$work/tall.err"
[ $? -eq 2 ] && [ ! -e "$work/tall.pdf" ]; checked=$?; check "refused, nothing written: $(cat "$work/tall.err")" "$checked"
grep -q "(give --position 64)" "$work/tall.err"; checked=$?; check "the refusal names the fitting position: $(cat "$work/tall.err")" "$checked"

cli --position 64 -o "$work/fits.pdf" >/dev/null 2>"$work/fits.err"
check "at the fitting position: status $?" $?
[ ! -s "$work/fits.err" ]; checked=$?; check "nothing said when it fits: $(cat "$work/fits.err")" "$checked"

# A template needing more sheets than any print holds is told so, not blamed on the margins.
cli --chord 1000000 -o "$work/long.pdf" >/dev/null 2>"$work/long.err"
[ $? -eq 2 ] && grep -q "more than 1000 sheets" "$work/long.err" && [ ! -e "$work/long.pdf" ]
checked=$?; check "a 1 km template is refused for its sheet count: $(cat "$work/long.err")" "$checked"

[ "$fails" -eq 0 ] && echo "pdf print position: OK"
exit "$fails"
