#!/usr/bin/env bash
# Fails when a tracked C/C++ source differs from the house clang-format style.
# Generated font tables are left as the converter writes them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h' '*.hpp' | grep -v -E '(^|/)font/lv_font_montserrat_[0-9]+\.c$' || true)
if ((${#files[@]} == 0)); then exit 0; fi
clang-format-15 --dry-run --Werror "${files[@]}"

# The graphics library, its drivers, tests and benchmarks open every file with a short "//" header saying
# what the file is for (the reference scenes are data and stay as they were made).
missing=()
for f in "${files[@]}"; do
    case $f in
    */reference/*) ;;
    platform/lvgl/* | platform/lvgl_conf/* | platform/lv_drivers/* | tests/lvgl/* | tests/lvgl_res/* | \
        tests/lv_drivers/* | bench/lvgl/*)
        head -n 1 "$f" | grep -q '^// ' || missing+=("$f")
        ;;
    esac
done
if ((${#missing[@]} > 0)); then
    printf 'no "//" header: %s\n' "${missing[@]}" >&2
    exit 1
fi
echo "format: ${#files[@]} files clean"
