#!/usr/bin/env bash
# Every real airfoil file of the test data gives its outcome through
# `morvaine-cli info`: accepted, or refused with the key of its case.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1/morvaine-cli"
data="$2"
source "$(dirname "$0")/lib/checks.bash"
# The system interpreter starts fast; a version-manager shim can take half a second.
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3

# A Qt start would fail with this platform: the command must not need one.
export QT_QPA_PLATFORM=no-such-platform
unset DISPLAY WAYLAND_DISPLAY

while IFS='|' read -r file outcome; do
    [ -z "$file" ] && continue
    out=$("$bin" info "$data/$file" --json)
    status=$?
    if [ "$outcome" = accepted ]; then
        [ $status -eq 0 ]; check "$file: exit status $status" $?
        "$py" - "$out" <<'EOF'
import json, sys
d = json.loads(sys.argv[1])
keys = {"file", "title", "pointCount", "denseCount", "leIndex", "yMax", "yMin",
        "maxThickness", "maxThicknessStation", "maxCamber"}
assert set(d) == keys, set(d) ^ keys
assert d["pointCount"] >= 5 and d["denseCount"] > 8 * d["pointCount"]
assert 0 < d["maxThickness"] < 0.2 and 0 < d["maxThicknessStation"] <= 400
EOF
        check "$file: accepted with its values" $?
    else
        [ $status -eq 2 ]; check "$file: refused with status 2 (got $status)" $?
        key=$("$py" -c 'import json,sys; print(json.loads(sys.argv[1])["refused"]["key"])' "$out")
        [ "$key" = "${outcome#refused:}" ]; check "$file: refusal key $key, expected $outcome" $?
    fi
done <<'TABLE'
RG15.dat|accepted
SD7003.dat|accepted
MH32.dat|accepted
clarky.dat|accepted
PW51.dat|accepted
MH 30.dat|accepted
HS-147.dat|accepted
RL1PY1.dat|accepted
naca0012.dat|accepted
naca2412.dat|accepted
naca4415.dat|accepted
naca23012.dat|accepted
naca2412-plain.dat|refused:55
HD14.dat|refused:12
s4233.dat|refused:18
e387-truncated.dat|refused:18
TABLE

# Titles as read: ISO-8859-1 comes out as UTF-8, a byte-order mark is dropped.
title=$("$bin" info "$data/HS-147.dat" --json | "$py" -c 'import json,sys; print(json.load(sys.stdin)["title"])')
[ "$title" = "HS-147 Brett außen" ]; check "HS-147 title '$title'" $?
title=$("$bin" info "$data/RL1PY1.dat" --json | "$py" -c 'import json,sys; print(json.load(sys.stdin)["title"])')
[ "$title" = "RL1PY1" ]; check "RL1PY1 title '$title'" $?

# The tables: 401 stations each, the dense list as long as denseCount, and the
# numbers read back exactly (the raw extremes are file values).
"$bin" info "$data/PW51.dat" --json --stations --dense | "$py" -c '
import json, sys
d = json.load(sys.stdin)
assert len(d["upperAt"]) == 401 and len(d["lowerAt"]) == 401
assert d["upperAt"][0] == 0 and d["lowerAt"][0] == 0
assert len(d["denseX"]) == d["denseCount"] == len(d["denseY"])
assert d["denseX"][0] == 1 and d["denseX"][-1] == 1
assert d["yMax"] == 0.05865 and d["yMin"] == -0.03033
assert d["denseX"][d["leIndex"] - 1] == min(d["denseX"])
'
check "PW51 tables" $?

# Plain text: the values one per line; a refusal prints its message from the
# language file of the program folder, status 2.
out=$("$bin" info "$data/SD7003.dat")
grep -qx 'pointCount: 61' <<<"$out"; check "plain text values" $?
home=$(mktemp -d)
cp "$1/english.lng" "$home/"
frmopen() {  # the text of a key of section frmopen
    awk -v key="$1" -F= 'tolower($0) ~ /^\[/ { inside = (tolower($0) ~ /^\[frmopen\]/); next }
        inside && $1 == key { sub(/^[^=]*=/, ""); sub(/\r$/, ""); print; exit }' "$home/english.lng"
}
text18=$(frmopen 18)
text19=$(frmopen 19)
[ -n "$text18" ]; check "english.lng has frmopen 18" $?
err=$("$bin" info "$data/s4233.dat" --home "$home" 2>&1 >/dev/null); status=$?
[ $status -eq 2 ] && [ "$err" = "$text19"$'\n'"$text18" ]; check "plain refusal '$err' status $status" $?
label=$("$bin" info "$data/e387-truncated.dat" --json --home "$home" | "$py" -c 'import json,sys; print(json.load(sys.stdin)["refused"]["label"])')
[ "$label" = "$text18" ]; check "refusal label '$label'" $?
rm -rf "$home"
"$bin" info "$data/no-such-file.dat" >/dev/null 2>&1
[ $? -eq 2 ]; check "missing file gives status 2" $?
"$bin" info "$data/SD7003.dat" --bogus >/dev/null 2>&1
[ $? -eq 2 ]; check "unknown option gives status 2" $?

# Four points are too few to open.
tmp=$(mktemp -d)
printf 'Four\n1 0\n0.5 0.05\n0 0\n1 0\n' >"$tmp/four.dat"
key=$("$bin" info "$tmp/four.dat" --json | "$py" -c 'import json,sys; print(json.load(sys.stdin)["refused"]["key"])')
[ "$key" = 23 ]; check "four points refused with 23 (got $key)" $?

# A title holding ESC, BEL and NUL reaches the terminal escaped, never raw:
# plain text shows \xHH, JSON \u00HH and reads back as the title.
printf 'T\033[2J\a\000x\n1 0.001\n0.5 0.05\n0 0\n0.5 -0.04\n1 -0.001\n' >"$tmp/ctl.dat"
for mode in "" --json; do
    all=$("$bin" info "$tmp/ctl.dat" $mode | wc -c)
    clean=$("$bin" info "$tmp/ctl.dat" $mode | LC_ALL=C tr -d '\000-\010\013-\037\177' | wc -c)
    [ "$all" -eq "$clean" ] && [ "$all" -gt 0 ]; check "info $mode prints no control character" $?
done
grep -qx 'title: T\\x1b\[2J\\x07\\x00x' <(LC_ALL=C "$bin" info "$tmp/ctl.dat"); check "plain title escaped" $?
json=$("$bin" info "$tmp/ctl.dat" --json)
"$py" -c 'import json,sys; assert json.loads(sys.argv[1])["title"] == "T\x1b[2J\x07\x00x"' "$json"
check "JSON title reads back" $?
rm -rf "$tmp"

finish
