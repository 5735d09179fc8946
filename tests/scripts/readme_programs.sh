#!/usr/bin/env bash
# Every program the README names under build/bin/ is one the build makes, so
# that its commands work as written (a renamed test binary is caught here).
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/checks.bash"
readme="$here/../../README.md"
cache="$bin/../CMakeCache.txt"
names="$(grep -o 'build/bin/[A-Za-z0-9_.-]*[A-Za-z0-9_]' "$readme" | sort -u | sed 's#build/bin/##')"
[ -n "$names" ]
check "the README names programs under build/bin/" $?
for name in $names; do
    # Built only with its option on: named all the same.
    case "$name" in
    morvaine-bench) grep -q '^MORVAINE_BENCH:BOOL=ON' "$cache" 2>/dev/null || continue ;;
    morvaine) grep -q '^MORVAINE_GUI:BOOL=OFF' "$cache" 2>/dev/null && continue ;;
    esac
    [ -x "$bin/$name" ]
    check "README names build/bin/$name, which the build does not make" $?
done
finish "programs named in the README"
