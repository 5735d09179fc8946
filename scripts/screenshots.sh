#!/usr/bin/env bash
# A new user's first session, played on a virtual X server with xdotool, and
# screenshots of its main steps.
#
#   scripts/screenshots.sh [BIN_DIR] [OUT_DIR]
#
# BIN_DIR holds the built morvaine (default build/bin); the PNG files go to
# OUT_DIR (default docs/screenshots). The program starts with an empty program
# folder (--home) holding only the two language files and an airfoils folder,
# and a fresh HOME: the language dialog, the splash screen, the airfoil
# selection dialog (naca2412 with its preview), the rib, zoom 200 %, the File
# and View menus with their shortcuts, the zoom that fits (Ctrl+0), invert,
# DXF export, clear and quit. Needs xvfb-run, xdotool and ImageMagick's import.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$here/build/bin}" && pwd)
out=${2:-$here/docs/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [[ "${MORVAINE_IN_XVFB:-}" != 1 ]]; then
    exec env MORVAINE_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$bin" "$out"
fi

work=$(mktemp -d)
program=$work/program
mkdir -p "$program/airfoils" "$work/home"
cp "$here/lang/english.lng" "$here/lang/francais.lng" "$program/"
for f in clarky naca0012 naca2412 naca4415 SD7003; do cp "$here/tests/data/$f.dat" "$program/airfoils/"; done

pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

step() { echo "--- $*"; }
pause() { sleep "${1:-0.6}"; }
shot() {
    pause 0.8
    import -window root "$out/$1.png"
    # Without a window manager a lone dialog sits on a black screen: keep the dialog.
    [[ "${2:-}" == trim ]] && convert "$out/$1.png" -trim +repage -bordercolor black -border 12 "$out/$1.png"
    echo "    saved $1.png"
}
# The window whose title matches, once it is shown (20 s at most).
window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.2
    done
    echo "no window titled '$1'" >&2
    import -window root "$out/failed.png" || true
    exit 1
}
focus() { xdotool windowfocus "$1"; pause 0.3; }
keys() { xdotool key --delay 120 "$@"; pause; }

export LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME=$work/home
"$bin/morvaine" --home "$program" &
pid=$!

step "first start: the language dialog lists english and francais"
w=$(window "Select your Language")
focus "$w"
keys alt+Down
shot 01-language-dialog trim
keys Home Return       # english, the first of the list
keys Return            # OK

step "the main window with the splash screen over it"
main=$(window "^Morvaine$")
pause 0.5
shot 02-splash
xdotool mousemove 640 400 click 1   # a click on the picture closes it
pause 1

step "File > open airfoil file: the selection dialog, naca2412 previewed"
focus "$main"
keys alt+f a
w=$(window "Open an airfoil file")
focus "$w"
pause 1                # the folder tree reads the folder
keys Tab              # folder tree: it opens on the airfoil folder, the shipped pack
pause 0.5
keys Tab Down Down     # file list: entering it picks clarky; then naca0012, naca2412
shot 03-open-airfoil
keys Return            # Open

step "the rib of naca2412"
main=$(window "naca2412")
shot 04-rib

step "zoom 200 %"
focus "$main"
xdotool mousemove 215 37 click 1    # the zoom list on the toolbar
pause
keys Up Up Return
shot 05-zoom-200

step "the File and View menus with their shortcuts"
keys alt+f
shot 12-file-menu-shortcuts
keys Escape Escape
keys alt+v
shot 13-view-menu-shortcuts
keys Escape Escape

step "Ctrl+0: the zoom that fits the rib in the window"
focus "$main"
keys ctrl+0
shot 14-zoom-fit
keys ctrl+equal

step "View > invert airfoil, and back"
keys alt+v i
shot 06-inverted
keys alt+v i

step "File > export as DXF file"
keys alt+f e
w=$(window "Export as DXF file")
shot 07-export-dxf
keys Return
pause 1
# The dialog proposes the folder of generated airfoils until a DXF folder is known.
dxf=$(find "$program" -name naca2412.dxf | head -1)
test -s "$dxf" || { echo "no DXF file written" >&2; exit 1; }
echo "    $dxf: $(wc -c <"$dxf") bytes"
if /usr/bin/python3 -c 'import ezdxf' 2>/dev/null; then
    /usr/bin/python3 - "$dxf" <<'EOF'
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
kinds = {}
for e in doc.modelspace():
    kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1
print("    read back by ezdxf:", kinds)
EOF
fi

step "View > clear all data: asked, since the rib was not saved"
focus "$main"
keys alt+v a
shot 08-clear-question
keys alt+y
# The clear checks the airfoil folders again; a folder the check does not
# accept is reported here.
pause 1
if alert=$(xdotool search --onlyvisible --name "^Alert$" 2>/dev/null | tail -1) && [[ -n "$alert" ]]; then
    shot 09-folder-alert
    keys Return
fi
main=$(window "^Morvaine$")
shot 10-cleared

step "File > exit: nothing to lose, nothing asked (scripts/document-screenshots.sh shows the question over a change)"
focus "$main"
keys alt+f x
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$pid" 2>/dev/null; then echo "morvaine is still running" >&2; exit 1; fi
wait "$pid" || true
pid=

step "settings after the session"
grep -E "^(Langue|Install|RecentFile1|RepDxf)=" "$program/morvaine.ini"
