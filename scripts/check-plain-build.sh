#!/usr/bin/env bash
# Configures a throw-away tree the way ./run does on a machine without the test
# and benchmark libraries, and builds the two programs in it: a build that
# quietly needs GoogleTest or Google Benchmark fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build-plain}
rm -rf "$tree"
cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$tree" -j"$(nproc)" --target morvaine morvaine-cli
test -x "$tree/bin/morvaine" && test -x "$tree/bin/morvaine-cli"
"$tree/bin/morvaine-cli" --version
rm -rf "$tree"
echo "plain build without test libraries: ok"
