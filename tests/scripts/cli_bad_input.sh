#!/usr/bin/env bash
# morvaine-cli against input a user should never have to debug: a failed
# picture keeps the earlier one, a settings file that cannot be used is
# refused rather than ignored, a template off the sheet is no success, and
# every refusal says its reason plainly (the usage only for a usage error).
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$(cd "$1" && pwd)/morvaine-cli"
data="$(cd "$2" && pwd)"
source "$(dirname "$0")/lib/checks.bash"
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"
cd "$work" || exit 1
af="$data/naca2412.dat"
mkdir -p home
settings() {  # a program folder holding the settings given: home NAME, then the file's text
    mkdir -p "$1"
    printf '%b' "$2" >"$1/morvaine.ini"
}

# A png that fails or is refused leaves the earlier picture as it was, and
# tells why in plain words, not as the window's error report.
"$bin" png --home home --airfoil "$af" -o old.png 2>/dev/null
check "png: first picture, status $?" $?
cp old.png good.png
printf 'Huge\n1 0\n0.5 1e300\n0 0\n0.5 -1e308\n1 0\n' >huge.dat
for spar in "33%,0,6" "50%,0,0"; do
    "$bin" png --home home --airfoil "$af" --spar "$spar" -o old.png 2>err >/dev/null
    status=$?
    [ $status -ne 0 ]; check "png --spar $spar: not a success (status $status)" $?
    cmp -s old.png good.png; check "png --spar $spar: the earlier picture is kept" $?
    ! grep -q "Error #\|PrintSubroutine" err; checked=$?; check "png --spar $spar: plain reason: $(cat err)" "$checked"
done
"$bin" png --home home --airfoil huge.dat -o old.png 2>err >/dev/null
[ $? -ne 0 ] && cmp -s old.png good.png; check "png of an outline at 1e308: the earlier picture is kept" $?

# Usage after a usage error only; a refusal of a value or a file says its reason alone.
for command in dxf png pdf; do
    "$bin" "$command" --home home --airfoil "$af" --colour red -o "out.$command" 2>err
    [ $? -eq 2 ] && grep -q "^Usage:" err; check "$command: unknown option shows the usage" $?
    for refusal in "--chord 20x" "--airfoil none.dat"; do
        # shellcheck disable=SC2086
        "$bin" "$command" --home home --airfoil "$af" $refusal -o "out.$command" 2>err
        status=$?
        [ $status -eq 2 ] && [ "$(wc -l <err)" -le 2 ] && ! grep -q "Usage" err
        checked=$?; check "$command $refusal: the reason only (status $status): $(cat err)" "$checked"
    done
done

# A settings file that cannot be used is refused, quickly and by name.
for kind in utf16 binary fifo devzero unreadable; do
    h="set-$kind"
    mkdir -p "$h"
    case $kind in
    utf16) printf '[Repertoires]\nInstall=1\n[Defaut]\ncordeAfich=300\n' | iconv -f UTF-8 -t UTF-16 >"$h/morvaine.ini" ;;
    binary) printf '[Repertoires]\nInstall=1\n\0\0\x7fELF\x02\n[Defaut]\ncordeAfich=300\n' >"$h/morvaine.ini" ;;
    fifo) mkfifo "$h/morvaine.ini" ;;
    devzero) ln -s /dev/zero "$h/morvaine.ini" ;;
    unreadable)
        # root reads a file of mode 000 all the same
        [ "$(id -u)" -eq 0 ] && continue
        printf '[Repertoires]\nInstall=1\n' >"$h/morvaine.ini"
        chmod 000 "$h/morvaine.ini" ;;
    esac
    timeout 20 "$bin" dxf --home "$h" --airfoil "$af" -o "$kind.dxf" 2>err >/dev/null
    status=$?
    [ $status -eq 2 ] && [ ! -e "$kind.dxf" ]; check "settings $kind: refused, status $status" $?
    grep -q "morvaine.ini: the settings file cannot be used" err; checked=$?; check "settings $kind: says so: $(cat err)" "$checked"
done

# A template that does not fit the sheet is refused; a settings file without
# Ydprint gets the built-in print position, as an unusable one does.
settings noprint '[Repertoires]\nInstall=1\n[Marges]\nMargeHaut=10\n'
"$bin" pdf --home noprint --airfoil "$af" -o noprint.pdf >/dev/null 2>err
check "no Ydprint: printed, status $?" $?
[ ! -s err ]; checked=$?; check "no Ydprint: the template fits the sheet: $(cat err)" "$checked"
"$bin" pdf --home home --airfoil "$af" --position 100000 -o far.pdf >/dev/null 2>err
[ $? -eq 2 ] && [ ! -e far.pdf ]; checked=$?; check "--position 100000: refused, nothing written: $(cat err)" "$checked"

# A refused settings value is named by its key, not by an option never given.
settings negmargin '[Repertoires]\nInstall=1\n[Marges]\nMargeHaut=-5\n'
"$bin" pdf --home negmargin --airfoil "$af" -o neg.pdf >/dev/null 2>err
[ $? -eq 2 ] && grep -q "MargeHaut" err && ! grep -q -- "--top" err
checked=$?; check "MargeHaut=-5: the key is named: $(cat err)" "$checked"

# Airfoil files that cannot be read say why in plain words.
sed 's/\./,/g' "$af" >comma.dat
ln -s loop2.dat loop1.dat
ln -s loop1.dat loop2.dat
mkdir folder.dat
python3 -c "import sys; open('utf32.dat','wb').write(open(sys.argv[1]).read().encode('utf-32'))" "$af"
cp "$af" locked.dat
chmod 000 locked.dat
for row in "comma.dat:decimal comma" "loop1.dat:link loop" "folder.dat:folder" "utf32.dat:UTF-32" \
           "locked.dat:Permission denied"; do
    file=${row%%:*} reason=${row#*:}
    [ "$file" = locked.dat ] && [ "$(id -u)" -eq 0 ] && continue
    "$bin" dxf --home home --airfoil "$file" -o out.dxf 2>err
    [ $? -eq 2 ] && grep -qi "$reason" err; checked=$?; check "$file: '$reason': $(cat err)" "$checked"
done

# A rib components file finds its airfoil among those of the program folder
# given; a search in vain names no empty folder.
mkdir -p airhome
"$bin" dxf --home airhome --airfoil "$af" -o fill.dxf >/dev/null 2>&1  # fills the folder
cp "$af" airhome/airfoils/myfoil.dat
sed '2s/.*/myfoil.dat/;3s/.*/myfoil/' "$data/rib_two_spars.mrv" >rib.mrv
"$bin" dxf rib.mrv --home airhome -o rib.dxf 2>err
checked=$?; check "rib.mrv with --home: its airfoil found in the home's airfoils: $(cat err)" "$checked"
sed '2s/.*/nowhere.dat/;3s/.*/nowhere/' "$data/rib_two_spars.mrv" >lost.mrv
mkdir -p empty
"$bin" dxf lost.mrv --home airhome --airfoils empty -o lost.dxf 2>err
[ $? -eq 2 ] && ! grep -q ", ," err; checked=$?; check "airfoil not found: no empty folder listed: $(cat err)" "$checked"

# What the DXF leaves out is said.
"$bin" dxf --home home --airfoil "$af" --text HELLO --text-at 60,-8 -o text.dxf 2>err
[ $? -eq 0 ] && grep -q "screen and paper only" err; check "dxf --text: said to be on screen and paper only" $?

# Text after the last point is said to be left unread.
cp "$af" twice.dat
tail -n +2 "$af" >>twice.dat
{ cat "$af"; printf 'notes: from the 1975 plans\n'; } >trailing.dat
for file in twice.dat trailing.dat; do
    "$bin" dxf --home home --airfoil "$file" -o "$file.dxf" 2>err
    [ $? -eq 0 ] && grep -q "warning: .*not read" err; checked=$?; check "$file: warned: $(cat err)" "$checked"
done
"$bin" dxf --home home --airfoil "$af" -o clean.dxf 2>err
[ ! -s err ]; check "a clean file: no warning" $?

# --unit in: the settings' millimetre sheeting stays 1.5 mm, never 1.5 in.
"$bin" dxf --home home --airfoil "$af" --unit in --chord 8 --sheeting 0 -o inch.dxf 2>err
[ $? -eq 0 ] && ! grep -q "thicker" err; checked=$?; check "--unit in: no false sheeting warning: $(cat err)" "$checked"
"$bin" dxf --home home --airfoil "$af" --unit in --chord 8 -o inch1.dxf 2>err
[ $? -eq 0 ] && ! grep -q "thicker" err; checked=$?; check "--unit in, settings' sheeting: no false warning: $(cat err)" "$checked"

finish cli_bad_input
