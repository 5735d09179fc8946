# Shared by the script tests: what a script needs before it can run.
# A missing tool is a machine without it, so the script reports Skipped to
# CTest (exit 77). A missing program of this build is a fault when the window
# program was built beside it (it would hide a renamed test for ever), and a
# skip only in a build without the window program.
needs_tools() {  # package, tool...
    local package="$1"; shift
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool ($package) is not installed"; exit 77; }
    done
}
needs_program() {  # bin dir, program
    [ -x "$1/$2" ] && return 0
    [ -x "$1/morvaine" ] && { echo "FAIL: $2 is not built"; exit 1; }
    echo "SKIP: $2 is not built (a build without the window program)"; exit 77
}
# Sets python to an interpreter that imports the modules (e.g. "ezdxf" or
# "ezdxf, shapely"), the independent readers the checks read our files back
# with; without one the machine cannot run the check: Skipped.
needs_python() {  # modules
    python=""
    local candidate
    for candidate in /usr/bin/python3 python3; do
        if "$candidate" -c "import $1" >/dev/null 2>&1; then python="$candidate"; return 0; fi
    done
    echo "SKIP: no python3 here imports $1 (Debian packages python3-ezdxf, python3-shapely)"
    exit 77
}
