#!/usr/bin/env bash
# `morvaine-cli dxf` end to end: the files it writes are read back by ezdxf
# (layers, entity order, reference line, units), their header matches the
# hand-typed golden file, and bad input ends with status 2.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1/morvaine-cli"
data="$2"
readback="$data/../scripts/dxf_readback.py"
source "$(dirname "$0")/lib/checks.bash"

# Debian's python3-ezdxf is installed for the system's python3; another
# python3 earlier on PATH may not see it.
source "$(dirname "$0")/lib/needs.bash"
needs_python "ezdxf"

# The command must not need a display or Qt.
export QT_QPA_PLATFORM=no-such-platform
unset DISPLAY WAYLAND_DISPLAY

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
home="$tmp/home"   # a program folder without settings: the built-in defaults
golden="$data/golden_header_mm.dxf"

# Reads FILE back and checks it against the expectations given in the
# environment: SEQ (entity layers/types in order), REF (reference line end x).
verify() {  # file, description
    "$python" "$readback" "$1" >"$tmp/read.txt" 2>&1
    check "$2: ezdxf opens it" $?
    SEQ="$SEQ" REF_START="$REF_START" REF_END="$REF_END" "$python" - "$tmp/read.txt" <<'EOF'
import os, sys
lines = open(sys.argv[1]).read().splitlines()
audit = [l for l in lines if l.startswith("AUDIT")]
assert audit and audit[0].split()[1] == "0", audit
for fix in (l for l in lines if l.startswith("FIX")):
    assert "invalid table entry handle in LAYER" in fix, fix
layers = [l.split()[1] for l in lines if l.startswith("LAYER")]
layers = [n for n in layers if n not in ("0", "Defpoints")]
assert layers == ["BASE", "TALON", "AXIS", "COFFR", "LONG", "TROU"], layers
entities = [l.split() for l in lines if l.startswith("E ")]
seq = [f"{e[2]}/{e[1]}" for e in entities]
want = os.environ["SEQ"].split()
assert seq == want, (seq, want)
ref = next(e for e in entities if e[2] == "AXIS")
x0, y0, x1, y1 = (float(v) for v in ref[5:9])
assert (x0, y0, x1, y1) == (float(os.environ["REF_START"]), 0.0, float(os.environ["REF_END"]), 0.0), ref[5:9]
EOF
    check "$2: layers, entity order and reference line" $?
    cmp -s -n "$(stat -c %s "$golden")" "$1" "$golden"
    check "$2: header and tables equal the golden file" $?
}

sheeted="COFFR/POLYLINE COFFR/POLYLINE COFFR/POLYLINE COFFR/POLYLINE"

"$bin" dxf --home "$home" --airfoil "$data/naca2412.dat" --chord 200 --sheeting 1.5 --le 5 --te 10 -o "$tmp/mm.dxf"
check "millimetre rib: exit status" $?
SEQ="BASE/POLYLINE AXIS/POLYLINE $sheeted" REF_START=0 REF_END=200 verify "$tmp/mm.dxf" "millimetre rib"

"$bin" dxf --home "$home" --airfoil "$data/clarky.dat" --unit in --chord 10 --sheeting 1/16 --le 1/4 --te 3/8 \
    --output "$tmp/in.dxf"
check "inch rib: exit status" $?
SEQ="BASE/POLYLINE AXIS/POLYLINE $sheeted" REF_START=0 REF_END=10.0 verify "$tmp/in.dxf" "inch rib, 10 in chord"

"$bin" dxf --home "$home" --airfoil "$data/SD7003.dat" --sheeting 0 --te 0 --no-sheeting-lines -o "$tmp/bare.dxf"
check "bare rib: exit status" $?
SEQ="AXIS/POLYLINE COFFR/POLYLINE COFFR/POLYLINE" REF_START=0 REF_END=200 verify "$tmp/bare.dxf" \
    "no sheeting, no outline"

# Every line ends with CR LF.
[ "$(tr -cd '\n' <"$tmp/mm.dxf" | wc -c)" -eq "$(grep -c $'\r$' "$tmp/mm.dxf")" ]
check "every line ends with CR LF" $?

# Refusals: status 2 and a message naming the problem.
refused() {  # description, expected text in the message, args...
    local what="$1" text="$2"
    shift 2
    "$bin" dxf --home "$home" "$@" >"$tmp/out.txt" 2>&1
    local status=$?
    [ $status -eq 2 ] && grep -q -- "$text" "$tmp/out.txt"
    check "$what: status 2 (got $status) and '$text'" $?
}
refused "unknown option" "unknown option '--colour'" --airfoil "$data/naca2412.dat" --colour red -o "$tmp/x.dxf"
refused "no output" "no output file" --airfoil "$data/naca2412.dat"
refused "no airfoil" "no airfoil" -o "$tmp/x.dxf"
refused "bad unit" "neither mm nor in" --airfoil "$data/naca2412.dat" --unit cm -o "$tmp/x.dxf"
refused "bad length" "--chord" --airfoil "$data/naca2412.dat" --chord 12a -o "$tmp/x.dxf"
refused "bad inch fraction" "--le" --airfoil "$data/naca2412.dat" --unit in --le 1/0 -o "$tmp/x.dxf"
refused "stocks wider than the chord" "wider than the chord" --airfoil "$data/naca2412.dat" --le 150 --te 60 \
    -o "$tmp/x.dxf"
refused "option without its value" "needs a" --airfoil "$data/naca2412.dat" -o
refused "refused airfoil" "e387-truncated.dat" --airfoil "$data/e387-truncated.dat" -o "$tmp/x.dxf"
[ ! -e "$tmp/x.dxf" ]
check "no file after a refusal" $?

# A folder that is a regular file: status 1, the error told, nothing written.
echo keep >"$tmp/plain"
"$bin" dxf --home "$home" --airfoil "$data/naca2412.dat" -o "$tmp/plain/rib.dxf" 2>"$tmp/err.txt"
status=$?
[ $status -eq 1 ] && grep -q "not written" "$tmp/err.txt" && [ "$(cat "$tmp/plain")" = keep ]
check "unwritable path: status 1 (got $status) and the error told" $?

finish
