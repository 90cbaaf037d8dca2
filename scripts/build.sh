#!/usr/bin/env bash
# Configures and builds one relocated configuration.
#   scripts/build.sh <build-dir> [extra cmake arguments...]
# The relocation root is <build-dir>/root, so nothing outside the build tree is touched.
# Warnings stop the build here (VELOX_STRICT_WARNINGS), as in every developer's build.
# VELOX_TARGETS="a b" builds only those targets instead of everything.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELOX_ROOT="$dir/root" \
    -DVELOX_STRICT_WARNINGS=ON "$@" >/dev/null
targets=()
for t in ${VELOX_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
