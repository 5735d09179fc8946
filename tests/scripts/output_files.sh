#!/usr/bin/env bash
# What morvaine-cli writes never costs the user a file: a write that fails
# half-way (a file-size limit standing in for a full disk) keeps the earlier
# file whole and ends with status 1; an output that is one of the inputs, or
# that is not a regular file, is refused with status 2 and nothing written;
# a symbolic link as output stays a link and the file it names is replaced.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1/morvaine-cli"
data="$2"
source "$(dirname "$0")/lib/checks.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"
mkdir -p "$work/home" "$work/airfoils" "$work/out" "$work/ribs"
cp "$data/naca2412.dat" "$work/airfoils/n.dat"
cp "$data/naca2412.dat" "$work/airfoils/naca2412.dat"
cp "$data/rib_two_spars.mrv" "$work/ribs/rib.mrv"
rib=(--home "$work/home" --airfoil "$work/airfoils/n.dat" --chord 200 --sheeting 1.5 --le 5 --te 10)
mrv=("$work/ribs/rib.mrv" --airfoils "$work/airfoils" --home "$work/home")
out_entries() { ls -A "$work/out" | wc -l; }

# 1. A write that fails half-way: the good file stays, the status says so.
for command in png pdf dxf; do
    target="$work/out/rib.$command"
    "$bin" "$command" "${rib[@]}" -o "$target" >/dev/null 2>"$work/err"
    checked=$?; check "$command: first write, status $checked ($(cat "$work/err"))" "$checked"
    cp "$target" "$work/good"
    size=$(stat -c %s "$target")
    # ulimit -f counts 1024-byte blocks: about half the file fits.
    ( trap '' XFSZ; ulimit -f $((size / 2048)); exec "$bin" "$command" "${rib[@]}" --chord 190 -o "$target" ) \
        >/dev/null 2>"$work/err"
    status=$?
    [ $status -eq 1 ]; check "$command: failed write, status $status" $?
    grep -q "too large\|error" "$work/err"; checked=$?; check "$command: failed write is told: $(cat "$work/err")" "$checked"
    cmp -s "$target" "$work/good"; check "$command: the earlier file is kept whole" $?
    [ "$(out_entries)" -eq 1 ]; checked=$?; check "$command: nothing left beside it: $(ls -A "$work/out")" "$checked"
    rm -f "$target"
done

# 2. and 3. Refusals: status 2, a message, every file as it was.
ln -s ../airfoils/n.dat "$work/out/link-to-input.dat"
mkfifo "$work/out/pipe.png"
mkdir "$work/out/folder.png"
# Never a link to a real device: a writer that follows links would replace it.
ln -s pipe.png "$work/out/to-pipe.png"
# Every name, size, type and link of the work folder, and every file's bytes.
snapshot() { (cd "$work" && find . ! -name err -printf '%p %s %y %l\n' | sort && find . -type f ! -name err -exec md5sum {} + | sort) | md5sum; }
refused() {  # description, command, arguments...
    local what="$1"; shift
    # Inputs as they were, whatever an earlier case did to them.
    cp "$data/naca2412.dat" "$work/airfoils/n.dat"
    cp "$data/naca2412.dat" "$work/airfoils/naca2412.dat"
    cp "$data/rib_two_spars.mrv" "$work/ribs/rib.mrv"
    local before
    before=$(snapshot)
    timeout 60 "$bin" "$@" >/dev/null 2>"$work/err"
    local status=$?
    [ $status -eq 2 ]; check "$what: status $status" $?
    [ -s "$work/err" ]; check "$what: a message" $?
    [ "$(snapshot)" = "$before" ]
    check "$what: nothing changed" $?
}
refused "png over its airfoil" png "${rib[@]}" -o "$work/airfoils/n.dat"
refused "png over its airfoil, another spelling" png "${rib[@]}" -o "$work/out/../airfoils/./n.dat"
refused "png over its airfoil through a link" png "${rib[@]}" -o "$work/out/link-to-input.dat"
refused "dxf over its rib components file" dxf "${mrv[@]}" "--output=$work/ribs/../ribs/rib.mrv"
refused "dxf over the airfoil the rib file names" dxf "${mrv[@]}" -o "$work/airfoils/naca2412.dat"
refused "pdf over its airfoil" pdf "${rib[@]}" -o "$work/airfoils/n.dat"
for command in png pdf dxf; do
    refused "$command to a FIFO" "$command" "${rib[@]}" -o "$work/out/pipe.png"
    refused "$command to a folder" "$command" "${rib[@]}" -o "$work/out/folder.png"
    refused "$command to a link to a FIFO" "$command" "${rib[@]}" -o "$work/out/to-pipe.png"
done
grep -q "not a regular file\|Not a regular file" "$work/err"; checked=$?; check "the refusal says why: $(cat "$work/err")" "$checked"

# 3. A symbolic link: the link stays, the file it names is replaced.
mkdir "$work/real"
echo old >"$work/real/rib.pdf"
ln -s ../real/rib.pdf "$work/out/link.pdf"
"$bin" pdf "${rib[@]}" -o "$work/out/link.pdf" >/dev/null 2>"$work/err"
checked=$?; check "pdf through a link: status $checked ($(cat "$work/err"))" "$checked"
[ -L "$work/out/link.pdf" ]; check "the link stays a link" $?
[ "$(head -c 5 "$work/real/rib.pdf")" = "%PDF-" ]; check "the file it names is the new PDF" $?
[ "$(ls -A "$work/real")" = rib.pdf ]; checked=$?; check "nothing left beside the file: $(ls -A "$work/real")" "$checked"

finish output_files
