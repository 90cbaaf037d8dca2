#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a bounded time over its committed corpus. New inputs go to a scratch folder,
# so the committed corpus changes only by hand. A finding is written to build/fuzz/ and fails.
#   scripts/fuzz.sh [seconds per target, default 45]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
secs=${1:-45}

CC=clang-14 CXX=clang++-14 VELOX_TARGETS="tav_lang_fuzz" \
    scripts/build.sh build/fuzz -DVELOX_FUZZ=ON -DVELOX_BUILD_TESTS=OFF

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "== fuzz: tav_lang_fuzz for ${secs} s"
set +e
build/fuzz/fuzz/tav_lang_fuzz -max_total_time="$secs" -max_len=65536 -print_final_stats=1 \
    -dict=fuzz/tav_lang.dict -artifact_prefix=build/fuzz/ "$scratch" fuzz/corpus/tav_lang 2>&1 |
    grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)'
rc=${PIPESTATUS[0]}
set -e
exit "$rc"
