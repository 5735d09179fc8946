#!/usr/bin/env bash
# Writes every batch output of a fixed set of ribs and tools into OUTDIR, so that two builds
# can be compared with `diff -r`: the rib outputs (info, dxf, png, pdf) of every airfoil and
# rib-file fixture with several feature sets, and the wing, ribset and tool commands.
# Usage: scripts/outputs-check.sh BIN_DIR OUTDIR [SOURCE_ROOT]   (then: diff -r OUTDIR_A OUTDIR_B)
set -uo pipefail
bin="$(realpath "$1")/morvaine-cli"
out="$(realpath -m "$2")"
root="$(realpath "${3:-$(dirname "$0")/..}")"
rm -rf "$out"; mkdir -p "$out"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" HOME="$work/userhome" CUPS_SERVER=/nonexistent
mkdir -p "$work/home" "$work/userhome" "$work/af"
# Stable names: every fixture under a plain name, so that messages naming files compare.
i=0
for f in "$root"/airfoils/*.dat "$root"/tests/data/*.dat; do
    i=$((i + 1)); cp "$f" "$work/af/a$i.dat"; echo "a$i $(basename "$f")" >> "$out/_fixtures.txt"
done
run() {  # name, command args...
    local name="$1"; shift
    ( cd "$work" && timeout 120 "$bin" "$@" ) >"$out/$name.stdout" 2>"$out/$name.stderr"
    echo "$?" > "$out/$name.status"
}
sets=(
  "plain|--chord 200"
  "full|--chord 180 --sheeting 1.5 --le 5 --te 10 --stations 3 --spar 25%,6,6 --spar 60%,3,3,kind=parallel,from=le --hole 45%,12 --text auto"
  "heel|--chord 220 --sheeting 1 --le 4 --te 8 --heel auto,30%,20,washout=2 --spar 30%,5,5"
  "foam|--chord 200 --foam 20,15,10,0.5,50,washout=-3,cut=lower"
  "inch|--unit in --chord 8 --sheeting 0.0625 --le 0.25 --te 0.375 --spar 33%,0.25,0.25"
)
for a in "$work"/af/*.dat; do
    n=$(basename "$a" .dat)
    run "$n.info" info --home "$work/home" "$a"
    for s in "${sets[@]}"; do
        tag="${s%%|*}"; read -r -a opts <<< "${s#*|}"
        for fmt in dxf png pdf; do
            run "$n.$tag.$fmt" "$fmt" --home "$work/home" --airfoil "$a" "${opts[@]}" -o "$out/$n.$tag.$fmt"
        done
    done
done
for m in "$root"/tests/data/*.mrv; do
    n=$(basename "$m" .mrv)
    for fmt in dxf png pdf; do
        run "mrv-$n.$fmt" "$fmt" --home "$work/home" "$m" --airfoils "$root/tests/data" -o "$out/mrv-$n.$fmt"
    done
done
af="$root/tests/data"
run ribset ribset --help
mkdir -p "$out/ribset" "$out/wing" "$out/reshape"
run ribset.run ribset --home "$work/home" --root "$af/naca2412.dat" --tip "$af/naca0012.dat" --ribs 5 -o "$out/ribset"
run wing.run wing --home "$work/home" --root "$af/naca2412.dat" --tip "$af/naca0012.dat" --root-chord 200 --tip-chord 120 --ribs 5 --sheeting 1.5 --le 5 --te 8 --spar 30%,6,6 --dxf --pdf -o "$out/wing"
run taper taper --root-chord 250 --tip-chord 150 --ribs 8 --panel 600 --rib-thickness 2 --spar-root 60 --spar-tip 40
run reshape reshape "$af/naca2412.dat" --thickness 10 --camber 3 --home "$work/home" -o "$out/reshape/r.dat"
run oblique oblique --help
run incline incline "$af/naca2412.dat" --angle 10 --home "$work/home" -o "$out/incline.dat"
run dihedral dihedral --angle 5 --length 600
run naca naca 4415 -o "$out/naca4415.dat"
run compare compare --help
run plot plot --help
# Paths of the work folder differ from run to run: keep them out of the texts compared.
find "$out" -name '*.std*' -exec sed -i "s#$work#WORK#g; s#$out#OUT#g" {} +
# PDF files carry their creation date: compare them by their pages' pixels.
for p in $(find "$out" -name '*.pdf'); do
    pdftoppm -r 40 -gray "$p" "${p%.pdf}.page" >/dev/null 2>&1 && rm -f "$p"
done
echo "$(find "$out" -type f | wc -l) files in $out"
