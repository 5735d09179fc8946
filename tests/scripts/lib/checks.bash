# Shared by the script tests: count checks, report failures, end with the
# plain "N passed, N failed" line and the matching exit status.
# Usage: source it, call `check DESCRIPTION STATUS` (status 0 = ok) for each
# check, and end the script with `finish [LABEL]`.
fails=0
passes=0
check() {  # description, condition result (0 = ok)
    if [ "$2" -eq 0 ]; then passes=$((passes + 1)); else fails=$((fails + 1)); echo "FAIL: $1"; fi
}
finish() {
    echo "${1:+$1: }$passes passed, $fails failed"
    [ "$fails" -eq 0 ]
}
# need_built BIN PROGRAM: a program of the Qt side that the script drives.
# Where the Qt side is not built at all (no window program) the script is
# skipped (77); where it is, a missing PROGRAM is a failure, so that a
# renamed or dropped program cannot turn the script into a lasting skip.
need_built() {
    [ -x "$1/$2" ] && return 0
    if [ -x "$1/morvaine" ]; then echo "FAIL: $2 is not built, though the window program is"; exit 1; fi
    echo "SKIP: $2 is not built (no Qt side in this build)"
    exit 77
}
