#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for a bounded time over its committed corpus. New inputs go to a scratch folder,
# so the committed corpus changes only by hand. A finding is written to build/fuzz/ and fails.
#   scripts/fuzz.sh [seconds per target, default 30] [target...]
# Without targets it runs all five. Standard output of the targets (the programs' own log
# lines) is closed; the fuzzer's lines go to standard error.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
secs=${1:-30}
shift || true
all=(tav_lang_fuzz uimsg_recv_fuzz home_dispatch_fuzz scenario_parser_fuzz tavset_fuzz)
targets=("$@")
((${#targets[@]})) || targets=("${all[@]}")

# Compiles go through ccache when it is there (scripts/test.sh sets it up the same way).
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}" CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
CC=clang-14 CXX=clang++-14 VELOX_TARGETS="${targets[*]}" \
    scripts/build.sh build/fuzz -DVELOX_FUZZ=ON -DVELOX_BUILD_TESTS=OFF

# Each target's corpus folder, dictionary and longest input.
declare -A corpus=([tav_lang_fuzz]=tav_lang [uimsg_recv_fuzz]=uimsg_recv [home_dispatch_fuzz]=home_dispatch
    [scenario_parser_fuzz]=scenario_parser [tavset_fuzz]=tavset)
declare -A dict=([tav_lang_fuzz]=fuzz/tav_lang.dict [scenario_parser_fuzz]=fuzz/scenario.dict
    [tavset_fuzz]=fuzz/tavset.dict)
declare -A max_len=([tav_lang_fuzz]=65536 [uimsg_recv_fuzz]=300 [home_dispatch_fuzz]=1024
    [scenario_parser_fuzz]=8192 [tavset_fuzz]=2048)

status=0
for t in "${targets[@]}"; do
    scratch=$(mktemp -d)
    echo "== fuzz: $t for ${secs} s"
    args=(-max_total_time="$secs" -max_len="${max_len[$t]}" -print_final_stats=1 -close_fd_mask=1
        -artifact_prefix="build/fuzz/$t-")
    [[ -n ${dict[$t]:-} ]] && args+=(-dict="${dict[$t]}")
    set +e
    build/fuzz/fuzz/"$t" "${args[@]}" "$scratch" "fuzz/corpus/${corpus[$t]}" 2>&1 |
        grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)|^	NEW_FUNC'
    rc=${PIPESTATUS[0]}
    set -e
    rm -rf "$scratch"
    if ((rc != 0)); then
        echo "== fuzz: $t found a fault (exit $rc); its input is in build/fuzz/$t-*"
        status=1
    fi
done
exit "$status"
