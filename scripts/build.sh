#!/usr/bin/env bash
# Configures and builds one relocated configuration.
#   scripts/build.sh <build-dir> [extra cmake arguments...]
# The relocation root is <build-dir>/root, so nothing outside the build tree is touched.
# VELOX_TARGETS="a b" builds only those targets instead of everything.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELOX_ROOT="$dir/root" "$@" >/dev/null
targets=()
for t in ${VELOX_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
