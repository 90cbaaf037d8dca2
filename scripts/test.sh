#!/usr/bin/env bash
# The project's test command: set-up, format check, then the whole test suite in
# two configurations (plain, and AddressSanitizer + UndefinedBehaviorSanitizer),
# and the multi-threaded suites once more under ThreadSanitizer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

scripts/setup.sh
scripts/check_format.sh

jobs=$(nproc)
status=0
run_suite() {
    local name=$1 select=$2 targets=$3
    shift 3
    echo "== build: $name"
    VELOX_TARGETS="$targets" scripts/build.sh "build/$name" "$@"
    echo "== test: $name"
    (cd "build/$name" && ctest --output-on-failure -j"$jobs" --timeout 300 ${select:+-R "$select"}) || status=1
}

run_suite ci "" ""
run_suite asan "" "" -DVELOX_SANITIZE=ON
# The threads that meet in the UI: LVGL's lock, the settings store, the message library's receive
# thread, the recorder link's handler list and watchdog thread, pages opened and keys handled
# from the receive thread, the home page's events against its refresh.
run_suite tsan '^(Threads|settings\.StoreTest\.Threads|uimsg\.|recorder_link\.|ui_core\.Threads|hud_dialogs\.Threads|home\.Threads)' \
    "lvgl_tests test_settings uimsg_tests recorder_link_tests recorder_link_queue_tests ui_core_tests carimpl_tests hud_dialogs_threads_tests home_tests" \
    -DVELOX_TSAN=ON
# The language loader's fuzz target, bounded (clang build of its own).
echo "== fuzz"
scripts/fuzz.sh 45 || status=1
exit $status
