#!/usr/bin/env bash
# Fails when a tracked C/C++ source differs from the house clang-format style.
# Generated font tables are left as the converter writes them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h' '*.hpp' | grep -v -E '(^|/)font/lv_font_montserrat_[0-9]+\.c$' || true)
if ((${#files[@]} == 0)); then exit 0; fi
clang-format-15 --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files clean"
