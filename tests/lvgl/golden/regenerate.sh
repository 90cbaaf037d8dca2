#!/bin/sh
# Rewrites the reference frames of the golden-image tests from the current renderer.
# Usage: tests/lvgl/golden/regenerate.sh <build-dir>
# Look at every changed picture before committing it (git diff --stat tests/lvgl/golden).
set -eu
build=${1:?usage: $0 <build-dir>}
cmake --build "$build" --target lvgl_tests
VELOX_GOLDEN_UPDATE=1 "$build/tests/lvgl/lvgl_tests" --gtest_filter='Golden.*'
echo "references written to $(dirname "$0")"
