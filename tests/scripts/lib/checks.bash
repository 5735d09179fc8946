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
