#!/usr/bin/env bash
# morvaine-cli taper --pdf: the sheet of the tapered panel's Print button,
# read back by poppler (pdfinfo, pdftotext): one portrait page with the name,
# the values and every rib's chord and spar; a refused option or a folder
# that is not there leaves no file. Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1"
source "$(dirname "$0")/lib/needs.bash"
needs_tools poppler-utils pdftotext pdfinfo
needs_program "$bin" morvaine-cli-qt

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
cp "$bin"/*.lng "$work/home/" 2>/dev/null
export HOME="$work"
unset DISPLAY WAYLAND_DISPLAY
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
panel=(--home "$work/home" --root-chord 200 --tip-chord 100 --ribs 4 --panel 600 --rib-thickness 2
       --spar-root 50 --spar-tip 30)

"$bin/morvaine-cli" taper "${panel[@]}" --pdf "$work/panel.pdf" --name "Left wing" >"$work/out" 2>"$work/err" ||
    { fail "taper --pdf: $(cat "$work/err")"; exit 1; }
grep -q "Rib spacing = 117.6 mm" "$work/out" || fail "the table on stdout is missing: $(cat "$work/out")"
pages=$(pdfinfo "$work/panel.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 1 ] || fail "$pages pages, expected 1"
read -r w h < <(pdfinfo "$work/panel.pdf" | awk '/^Page size:/ {print $3, $5}')
awk -v w="$w" -v h="$h" 'BEGIN { exit !(w < h) }' || fail "not portrait: $w x $h pt"
pdftotext -layout "$work/panel.pdf" "$work/panel.txt"
for want in "Left wing" "Major chord = 200" "Minor chord = 100" "Rib spacing = 117.6" "Panel length = 600" \
            "Rib thickness = 2" "Spar"; do
    grep -qF "$want" "$work/panel.txt" || fail "'$want' is not on the sheet"
done
# Every rib row: number, chord, spar.
for row in "1 200 50" "2 180 46" "3 160 42" "4 140 38" "5 120 34" "6 100 30"; do
    tr -s ' ' <"$work/panel.txt" | sed 's/^ //' | grep -qx "$row" || fail "row '$row' is not on the sheet"
done

"$bin/morvaine-cli" taper "${panel[@]}" --pdf "$work/named.pdf" --name "" >/dev/null 2>&1
[ $? = 2 ] || fail "an empty --name is not refused with status 2"
[ -e "$work/named.pdf" ] && fail "a refused --name wrote a file"
"$bin/morvaine-cli" taper "${panel[@]}" --root-chord 90 --pdf "$work/minor.pdf" >/dev/null 2>&1
[ $? = 2 ] || fail "a minor chord above the major is not refused with status 2"
[ -e "$work/minor.pdf" ] && fail "a refused panel wrote a file"
"$bin/morvaine-cli" taper "${panel[@]}" --pdf "$work/none/panel.pdf" >/dev/null 2>"$work/err"
[ $? = 1 ] || fail "a missing folder does not end with status 1"
grep -q "PDF file could not be written" "$work/err" || fail "the missing folder is not told: $(cat "$work/err")"
"$bin/morvaine-cli" taper --help | grep -c -- "--pdf FILE" >/dev/null || fail "--help does not name --pdf"

[ "$fails" = 0 ] && echo "taper --pdf: sheet read back"
exit $((fails > 0))
