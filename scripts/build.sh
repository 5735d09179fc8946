#!/usr/bin/env bash
# Configures and builds the project in build/.
#   scripts/build.sh        the two programs (tests and benchmarks only if the tree has them)
#   scripts/build.sh test   everything, with the tests and benchmarks required
set -euo pipefail
cd "$(dirname "$0")/.."
cached() { grep -s "^$1:" build/CMakeCache.txt | cut -d= -f2; }
if [ "${1:-}" = "test" ]; then
    # A tree first configured by ./run may lack the tests: switch them on.
    # Other cached choices (MORVAINE_WERROR from .ci/run) stay as they are.
    if [ "$(cached MORVAINE_TESTS)" != "ON" ] || [ "$(cached MORVAINE_BENCH)" != "ON" ]; then
        cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
              -DMORVAINE_TESTS=ON -DMORVAINE_BENCH=ON >/dev/null
    fi
    cmake --build build -j"$(nproc)"
else
    if [ ! -f build/CMakeCache.txt ]; then
        cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    cmake --build build -j"$(nproc)" --target morvaine morvaine-cli
fi
