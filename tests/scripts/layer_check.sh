#!/usr/bin/env bash
# The layer check itself: the source tree passes; a tree with an upward
# include, or with an upward forward declaration, fails and names the file.
# Usage: layer_check.sh BIN_DIR DATA_DIR
set -uo pipefail
root="$(realpath "$2/../..")"
check="$root/cmake/CheckLayers.cmake"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail=0

if ! out=$(cmake -DROOT_DIR="$root" -P "$check" 2>&1); then
    echo "the source tree breaks the layer rule:"; echo "$out"; fail=1
fi

# A small tree: a dialog class above the platform interface.
scratch() {
    rm -rf "$work/t"; mkdir -p "$work/t/src/platform" "$work/t/src/dialogs" "$work/t/src/text"
    printf '#pragma once\nnamespace morvaine {\nclass PickDialog {\npublic:\n    int x = 0;\n};\n}\n' \
        > "$work/t/src/dialogs/PickDialog.h"
    printf '#pragma once\nnamespace morvaine {\nclass View {};\n}\n' > "$work/t/src/platform/View.h"
}
expect_fault() {  # what, file named in the message
    if out=$(cmake -DROOT_DIR="$work/t" -P "$check" 2>&1); then
        echo "not caught: $1"; fail=1
    elif ! grep -q "$2" <<< "$out"; then
        echo "caught, but the message does not name $2: $out"; fail=1
    fi
}

scratch
if ! out=$(cmake -DROOT_DIR="$work/t" -P "$check" 2>&1); then echo "a clean tree fails: $out"; fail=1; fi

scratch
printf '#pragma once\n#include "dialogs/PickDialog.h"\n' > "$work/t/src/platform/View.h"
expect_fault "an upward include" "src/platform/View.h"

scratch
printf '#pragma once\nnamespace morvaine {\nclass PickDialog;\nclass View {};\n}\n' > "$work/t/src/platform/View.h"
expect_fault "an upward forward declaration" "src/platform/View.h"

scratch
printf '#pragma once\nclass QWidget;\n' > "$work/t/src/text/Thing.h"
expect_fault "a Qt class declared in the logic" "src/text/Thing.h"

scratch
mkdir -p "$work/t/gui" "$work/t/cli"
printf '#include "cli/Options.h"\n' > "$work/t/gui/Window.cpp"
printf '#pragma once\n' > "$work/t/cli/Options.h"
expect_fault "the window program including the batch program" "gui/Window.cpp"

exit $fail
