#!/usr/bin/env bash
# Every command of morvaine-cli answers COMMAND --help with its usage and
# status 0, and its manual page, made from those texts, has a section for each.
# Arguments: <bin dir> <tests/data dir>
set -uo pipefail
bin="$1/morvaine-cli"
man="$1/../man/morvaine-cli.1"
source "$(dirname "$0")/lib/checks.bash"
export QT_QPA_PLATFORM=offscreen

commands=$("$bin" --help | sed -n '/^Commands:/,$p' | awk 'NR>1 && /^  [a-z]/{print $1}')
[ "$(wc -w <<<"$commands")" -ge 12 ]; check "the command list names them all" $?
for c in $commands; do
    out=$("$bin" "$c" --help 2>/dev/null)
    s=$?
    [ $s -eq 0 ]; check "$c --help: status $s" $?
    grep -qi "^usage: morvaine-cli $c" <<<"$out"; check "$c --help: its usage line" $?
    grep -q "^\.SS $c$" "$man"; check "$c: a section of the manual page" $?
done
"$bin" --version | grep -q '^morvaine-cli [0-9]'; check "--version" $?
finish cli_help
