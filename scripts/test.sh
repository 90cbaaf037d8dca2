#!/usr/bin/env bash
# The project's test command: set-up, format check, then the whole test suite in
# two configurations (plain, and AddressSanitizer + UndefinedBehaviorSanitizer).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

scripts/setup.sh
scripts/check_format.sh

jobs=$(nproc)
status=0
run_suite() {
    local name=$1
    shift
    echo "== build: $name"
    scripts/build.sh "build/$name" "$@"
    echo "== test: $name"
    (cd "build/$name" && ctest --output-on-failure -j"$jobs" --timeout 300) || status=1
}

run_suite ci
run_suite asan -DVELOX_SANITIZE=ON
exit $status
