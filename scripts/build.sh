#!/usr/bin/env bash
# Configures and builds one relocated configuration.
#   scripts/build.sh <build-dir> [extra cmake arguments...]
# The relocation root is <build-dir>/root, so nothing outside the build tree is touched.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELOX_ROOT="$dir/root" "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
