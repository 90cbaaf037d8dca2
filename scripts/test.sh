#!/usr/bin/env bash
# The project's test command, in this order: set-up; format check; the whole test suite on
# this machine under AddressSanitizer + UndefinedBehaviorSanitizer; the static analysis
# (clang-tidy, cppcheck) over that build; the tests labelled `threads` once more under
# ThreadSanitizer; the tour drawn by LVGL 8.3.11 compared with ours; a short soak of the
# running veloxui under both sanitizers, in the background while the fuzz targets run; the
# whole test suite again as the camera's plain 32-bit ARM build under user-mode emulation
# (qemu-arm); then the camera configuration with its package. Each step's time is printed
# at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

# Step times, printed when the command ends (also when a step stops it).
timings=()
print_timings() {
    echo "== step times"
    printf '  %s\n' "${timings[@]}"
}
trap print_timings EXIT
# timed NAME COMMAND...: runs the command and notes how long it took; returns its status.
timed() {
    local name=$1 start=$SECONDS rc=0
    shift
    "$@" || rc=$?
    timings+=("$(printf '%-16s %5d s%s' "$name" $((SECONDS - start)) "$( ((rc == 0)) || echo "  (failed)")")")
    return $rc
}

timed setup scripts/setup.sh
timed format scripts/check_format.sh

# Compiles go through ccache: a later run on the same machine, or a build of another
# folder of the same sources, reuses them. Paths under the checkout are hashed relative
# to it, so that a fresh clone elsewhere still hits.
if command -v ccache >/dev/null; then
    # Debug information names the build folder; hashing it would make every clone miss.
    export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1 CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi

jobs=$(nproc)
status=0
# run_suite NAME SELECT TARGETS [CMAKE ARGS...]: builds TARGETS (all when empty) in build/NAME,
# then runs the tests that the ctest options SELECT choose (all when empty).
run_suite() {
    local name=$1 select=$2 targets=$3
    shift 3
    echo "== build: $name"
    timed "build $name" env VELOX_TARGETS="$targets" scripts/build.sh "build/$name" "$@"
    echo "== test: $name"
    # shellcheck disable=SC2086 # select is ctest's selection options, split into words, or nothing
    timed "test $name" ctest --test-dir "build/$name" --output-on-failure -j"$jobs" --timeout 300 \
        $select || status=1
}

run_suite asan "" "" -DVELOX_SANITIZE=ON
# clang-tidy and cppcheck over the sources, with the compile commands of the ASan build;
# sources found clean before are taken from the cache in ~/.cache/velox-analysis.
echo "== analyze"
timed analyze scripts/analyze.sh build/asan || status=1
# The threads that meet in the UI: LVGL's lock, the settings store, the message library's receive
# thread, the recorder link's handler list and watchdog thread, pages opened and keys handled
# from the receive thread, the home page's events against its refresh. They are the programs
# labelled `threads` (velox_add_gtests ... LABELS threads), all built by velox_threads_tests;
# veloxui, velox-sim and the assets are for the soak below.
run_suite tsan "-L ^threads\$" "velox_threads_tests veloxui velox-sim velox_assets" -DVELOX_TSAN=ON
# The programs that draw, built against LVGL 8.3.11 itself: the tour's screens must be ours,
# pixel for pixel (skipped without the LVGL tarballs beside the checkout).
echo "== lvgl real"
timed "lvgl real" scripts/real_lvgl.sh || status=1
# Soak of the running veloxui in both sanitizer builds: velox-sim sends 200 recorder events a
# second for 2 minutes; a lost event, a failed send, a crash or a sanitizer report fails it.
# The two soaks mostly wait on the clock and each uses its own build's root, so they run side
# by side and beside the fuzz runs; their output is printed when they end.
soak_in_background() {
    local name=$1 start=$SECONDS rc=0
    bench/veloxui/soak.sh "build/$name" 120 >"build/soak-$name.log" 2>&1 || rc=$?
    echo "$((SECONDS - start)) $rc" >"build/soak-$name.result"
    return $rc
}
rm -f build/soak-*.result
soak_in_background asan &
soak_asan_pid=$!
soak_in_background tsan &
soak_tsan_pid=$!
# The fuzz targets (language loader, UI message receive path, events and keys against the
# live home page, scenario reader, tavset), 30 s each (clang build of its own).
echo "== fuzz"
timed fuzz scripts/fuzz.sh 30 || status=1
wait_for_soak() {
    local name=$1 pid=$2 rc=0
    wait "$pid" || rc=$?
    echo "== soak: $name"
    cat "build/soak-$name.log"
    local took
    took=$(cut -d' ' -f1 "build/soak-$name.result" 2>/dev/null || echo "?")
    timings+=("$(printf '%-16s %5s s%s' "soak $name" "$took" "$( ((rc == 0)) || echo "  (failed)")")")
    return $rc
}
soak_wait_start=$SECONDS
wait_for_soak asan $soak_asan_pid || status=1
wait_for_soak tsan $soak_tsan_pid || status=1
timings+=("$(printf '%-16s %5d s' "soak after fuzz" $((SECONDS - soak_wait_start)))")

# The camera: the whole suite built for 32-bit ARM and run under qemu-arm, then the
# camera configuration (no tests, empty root) made into its package with the README's
# command, with a placeholder watchdog code. Its package must hold the same tree as the
# one the package test checked in the emulated suite.
run_suite arm "" "" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/arm-linux-gnueabihf.cmake"
echo "== build: camera"
timed "build camera" env VELOX_WDOG_FEED_CODE=00000000 cmake --workflow --preset camera
deb_paths() { dpkg-deb --contents "$1" | awk '{print $6}' | sort; }
if ! diff <(deb_paths build/camera/veloxui_*_armhf.deb) \
    <(deb_paths build/arm/tests/package/work/pkg/veloxui_*_armhf.deb); then
    echo "camera package: its tree differs from the one the package test checked"
    status=1
fi
exit $status
