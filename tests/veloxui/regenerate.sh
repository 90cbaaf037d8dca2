#!/bin/sh
# Writes the reference screens of end-to-end scenarios from what veloxui shows now: each screen
# line takes the first screen that differs from the one before it and then holds still.
# Usage: tests/veloxui/regenerate.sh <build-dir> [scenario]   (default: every scenario)
# Look at every new or changed picture before committing it (git status tests/veloxui/reference).
set -eu
build=${1:?usage: $0 <build-dir> [scenario]}
filter='Scenarios/Scenario.Plays/*'
if [ $# -ge 2 ]; then filter="Scenarios/Scenario.Plays/$2"; fi
cmake --build "$build" --target veloxui_e2e_tests
VELOX_GOLDEN_UPDATE=1 "$build/tests/veloxui/veloxui_e2e_tests" --gtest_filter="$filter"
echo "references written to $(cd "$(dirname "$0")" && pwd)/reference"
