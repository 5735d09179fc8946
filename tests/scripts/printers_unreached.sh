#!/usr/bin/env bash
# The tests never reach the machine's printers. A CUPS server with a cups-pdf
# queue as its default is made the machine's server (an /etc/cups/client.conf
# naming it, in a mount namespace of the tests' own), then the widget tests
# that print are run with the environment CTest gives every test: they must
# pass, printing to their PDF files, and the queue must receive nothing.
# Exits 77 (skipped, the reason said) when no private CUPS server can run here.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/checks.bash"
source "$here/lib/private_cups.bash"

# What CTest set for every test, kept before the server below takes CUPS_SERVER.
given="${CUPS_SERVER-}"
work="$(mktemp -d)"
trap 'cups_stop; rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/cups" "$work/etc-cups"
cups_start "$work/cups" || { echo "SKIP: $CUPS_SKIP"; exit 77; }
cups_add_pdf_queue machine-default default || { echo "FAIL: the cups-pdf queue could not be added"; exit 1; }
echo "ServerName $work/cups/cups.sock" >"$work/etc-cups/client.conf"

# Runs a command where the machine's CUPS is the server above.
on_this_machine() {
    unshare -m --propagation private bash -c '
        mount --bind "$1" /etc/cups || exit 99
        shift
        if [ -n "$GIVEN" ]; then export CUPS_SERVER="$GIVEN"; else unset CUPS_SERVER; fi
        exec "$@"' on-this-machine "$work/etc-cups" "$@"
}
GIVEN="" on_this_machine lpstat -d >"$work/default" 2>&1
grep -q "machine-default" "$work/default"
checked=$?; check "the machine's default queue is the cups-pdf one: $(cat "$work/default")" "$checked"
[ -n "$given" ] || echo "note: no CUPS_SERVER given: run under CTest to check the tests' own environment"
export GIVEN="$given"

for t in tst_airfoil_views; do
    [ -x "$bin/$t" ] || { check "$t is built" 1; continue; }
    HOME="$work" QT_QPA_PLATFORM=offscreen on_this_machine "$bin/$t" >"$work/$t.log" 2>&1
    rc=$?
    check "$t passes with a default queue on the machine (status $rc): $(grep -E '^FAIL|QFATAL|terminate' "$work/$t.log" | head -3)" $rc
done
if command -v xvfb-run >/dev/null; then
    on_this_machine bash "$here/airfoil_views_screenshot.sh" "$bin" "$2" >"$work/shot.log" 2>&1
    rc=$?
    check "airfoil_views_screenshot.sh passes with a default queue on the machine (status $rc): $(tail -3 "$work/shot.log")" $rc
fi
sleep 0.5
jobs="$(lpstat -W all -o 2>/dev/null | wc -l)"
check "the machine's queue received no job, got $jobs" $((jobs != 0))
ls "$work/cups/pdf"/*.pdf >/dev/null 2>&1
check "cups-pdf wrote nothing" $((! $?))
cups_stop
finish "printers unreached"
