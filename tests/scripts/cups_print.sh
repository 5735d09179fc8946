#!/usr/bin/env bash
# Printing through CUPS, end to end: a private CUPS server (tests/scripts/lib/
# private_cups.bash) with a cups-pdf queue receives what morvaine-cli print and
# the window's Print send, and the PDFs cups-pdf writes are measured
# (print_measure.py): the template's true length, the sheets, their order and
# their orientation. Without a server the refusals are checked too.
# Exits 77 (skipped, the reason said) when no private CUPS server can run here.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1"
data="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/checks.bash"
source "$here/lib/private_cups.bash"
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
for tool in pdftocairo pdfinfo; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool (poppler-utils) is not installed"; exit 77; }
done

work="$(mktemp -d)"
trap 'cups_stop; rm -rf "$work"' EXIT
chmod 755 "$work"  # the server's filters run as lp and read its spool below
mkdir -p "$work/home" "$work/cups"
cp "$bin"/*.lng "$work/home/" 2>/dev/null
export HOME="$work"
unset DISPLAY WAYLAND_DISPLAY
cli() { "$bin/morvaine-cli" print --airfoil "$data/naca2412.dat" --home "$work/home" "$@"; }

cups_start "$work/cups" || { echo "SKIP: $CUPS_SKIP"; exit 77; }
pdfs="$work/cups/pdf"
# The PDFs cups-pdf has written so far, oldest first.
written() { ls -tr "$pdfs"/*.pdf 2>/dev/null; }
# Waits for the queue to empty and for the count of written PDFs to reach $1.
wait_for() {
    cups_wait_done
    local i
    for i in $(seq 1 100); do
        [ "$(written | wc -l)" -ge "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# A server without any queue: refused before anything is printed.
cli --chord 200 >"$work/none.out" 2>"$work/none.err"
check "no printer: exit 2" $(($? != 2))
grep -q "no printer is installed" "$work/none.err"
check "no printer: the refusal says so" $?

cups_add_pdf_queue morvaine-test default 2>/dev/null
check "the cups-pdf queue is added" $?

cli --chord 200 --printer no-such-queue >"$work/unknown.out" 2>"$work/unknown.err"
check "unknown printer: exit 2" $(($? != 2))
grep -q "no printer named 'no-such-queue'; the printers are: morvaine-test" "$work/unknown.err"
check "unknown printer: the refusal names the printers" $?
cli --chord 200 -o "$work/x.pdf" 2>"$work/output.err"
check "print takes no -o: exit 2" $(($? != 2))
grep -q "unknown option '-o'" "$work/output.err"
check "print takes no -o: said" $?
"$bin/morvaine-cli" print --help >"$work/help.out" 2>&1
check "print --help" $?
grep -q -- "--printer NAME" "$work/help.out"
check "print --help lists --printer" $?
sleep 0.5
check "the refusals printed nothing" $(($(lpstat -W all -o 2>/dev/null | wc -l) + $(written | wc -l) != 0))

# The default queue: a 200 mm chord on one sheet.
cli --chord 200 >"$work/one.out" 2>"$work/one.err"
rc=$?
check "200 mm chord printed ($(cat "$work/one.err"))" $rc
grep -qx "printer: morvaine-test" "$work/one.out"
check "200 mm chord went to the default queue" $?
wait_for 1
check "cups-pdf wrote the 200 mm sheet" $?
one="$(written | tail -1)"

# The queue by name: a 600 mm chord over three A4 sheets.
cli --chord 600 --printer morvaine-test >"$work/three.out" 2>"$work/three.err"
rc=$?
check "600 mm chord printed ($(cat "$work/three.err"))" $rc
grep -qx "sheets: 3" "$work/three.out"
check "600 mm chord: 3 sheets told" $?
wait_for 2
check "cups-pdf wrote the 600 mm sheets" $?
three="$(written | tail -1)"

# A queue that refuses jobs: a failure told, never "printed".
cupsreject morvaine-test
cli --chord 200 >"$work/rejected.out" 2>"$work/rejected.err"
rc=$?
check "a queue refusing jobs: exit 1, got $rc" $((rc != 1))
grep -q "morvaine-test: .*not accepting jobs" "$work/rejected.err"
checked=$?; check "a queue refusing jobs: the failure names the queue ($(tr '\r\n' '  ' <"$work/rejected.err"))" "$checked"
cupsaccept morvaine-test

# The window's Print, against the same server.
if [ -x "$bin/cups_window_print" ]; then
    QT_QPA_PLATFORM=offscreen "$bin/cups_window_print" >"$work/window.out" 2>&1
    rc=$?
    check "window's Print: $(grep -E 'FAIL|SKIP' -A2 "$work/window.out" | head -6)" $rc
    wait_for 3
    check "cups-pdf wrote the window's sheet" $?
    window="$(written | tail -1)"
else
    check "the window test program $bin/cups_window_print is built" 1
    window=""
fi

# A whole wing as one job: refused with an unknown queue before any file is
# written, then sent to the named queue, every page in the one PDF.
wing() {
    "$bin/morvaine-cli" wing --root "$data/naca2412.dat" --tip "$data/naca2412.dat" --root-chord 200 \
        --tip-chord 150 --ribs 2 --home "$work/home" "$@"
}
mkdir -p "$work/wing-refused" "$work/wing"
wing --print no-such-queue -o "$work/wing-refused" >"$work/wing-refused.out" 2>"$work/wing-refused.err"
rc=$?
check "wing --print to an unknown queue: exit 2, got $rc" $((rc != 2))
grep -q "no printer named 'no-such-queue'" "$work/wing-refused.err"
check "wing --print to an unknown queue: the refusal names it" $?
[ -z "$(ls -A "$work/wing-refused" 2>/dev/null)" ]
check "wing --print to an unknown queue: nothing written" $?
before="$(written | wc -l)"
wing --print morvaine-test -o "$work/wing" >"$work/wing.out" 2>"$work/wing.err"
rc=$?
check "wing --print morvaine-test ($(cat "$work/wing.err"))" $rc
pages="$(sed -n 's/^printed: \([0-9]*\) pages$/\1/p' "$work/wing.out")"
[ -n "$pages" ] && [ "$pages" -ge 4 ]
check "wing --print: at least a page per rib told, got '$pages'" $?
wait_for $((before + 1))
check "cups-pdf wrote the wing's job" $?
got="$(pdfinfo "$(written | tail -1)" 2>/dev/null | sed -n 's/^Pages: *//p')"
[ "$got" = "$pages" ]
check "wing --print: the queue received $pages pages, got '$got'" $?

for f in one three window; do
    [ -n "${!f}" ] && [ -s "${!f}" ] || continue
    "$py" "$here/print_measure.py" --turned "${!f}" >"$work/$f.json" || check "$f: the PDF could not be measured" 1
done

"$py" - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
bad = []
def check(ok, what):
    if not ok:
        bad.append(what)
def load(name):
    p = os.path.join(work, name + ".json")
    return json.load(open(p))["pages"] if os.path.exists(p) else None

TOL = 0.2  # mm: what a builder can still mark with a pencil
ENDS = 2 / 56.7  # the reference line runs one twip past each end of the chord

def landscape_a4(p, what):
    check(abs(p["width"] - 297) < 0.5 and abs(p["height"] - 210) < 0.5,
          "%s: sheet %.1f x %.1f mm, expected landscape A4" % (what, p["width"], p["height"]))

for name in ("one", "window"):
    sheets = load(name)
    if sheets is None:
        check(False, "%s: nothing to measure" % name)
        continue
    check(len(sheets) == 1, "%s: %d sheets, expected 1" % (name, len(sheets)))
    p = sheets[0]
    landscape_a4(p, name)
    o, r = p["outline"], p["reference"]
    check(o is not None and r is not None, "%s: no outline found" % name)
    if o and r:
        print("%s: outline %.3f mm long from %.3f mm, chord line %.3f mm from the top"
              % (name, o["length"], o["x1"], r["y"]))
        check(abs(o["length"] - 200) <= TOL, "%s: outline %.3f mm, expected 200" % (name, o["length"]))
        check(abs(r["length"] - ENDS - 200) <= TOL, "%s: reference line %.3f mm" % (name, r["length"] - ENDS))
        check(abs(o["x1"] - 10) <= TOL, "%s: leading edge %.3f mm from the edge, expected 10" % (name, o["x1"]))
        check(abs(r["y"] - 50) <= TOL, "%s: chord line %.3f mm from the top, expected 50" % (name, r["y"]))

sheets = load("three")
if sheets is None:
    check(False, "three: nothing to measure")
else:
    check(len(sheets) == 3, "three: %d sheets, expected 3" % len(sheets))
    # A4 10 / 15 / 20: sheet i shows the chord from i * 252 - 10 mm onwards.
    for i, (p, origin) in enumerate(zip(sheets, [10, -242, -494])):
        landscape_a4(p, "three sheet %d" % i)
        r = p["reference"]
        check(r is not None and abs(r["x1"] + ENDS / 2 - origin) <= TOL,
              "three sheet %d: leading edge at %s mm, expected %d (sheets out of order?)"
              % (i, r and "%.3f" % (r["x1"] + ENDS / 2), origin))
        check(r is not None and abs(r["length"] - ENDS - 600) <= TOL, "three sheet %d: chord not 600 mm" % i)
        check(len(p["crosses"]) == 4, "three sheet %d: %d crosses, expected 4" % (i, len(p["crosses"])))
    print("three: leading edges at %s mm" % ", ".join("%.3f" % (p["reference"]["x1"] + ENDS / 2) for p in sheets))

for b in bad:
    print("FAIL: " + b)
sys.exit(1 if bad else 0)
PY
check "measured sheets" $?

cups_stop
finish "cups print"
