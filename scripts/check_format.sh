#!/usr/bin/env bash
# Fails when a tracked C/C++ source differs from the house clang-format style.
# The generated font tables are formatted too (their generator runs clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h' '*.hpp')
if ((${#files[@]} == 0)); then exit 0; fi
clang-format-15 --dry-run --Werror "${files[@]}"

# Every file opens with a short "//" header saying what the file is for: one to three lines,
# ended by an empty "//" line or by the code (the reference scenes are data and stay as they
# were made; the generated font tables open with the converter's header).
mapfile -t templates < <(git ls-files '*.h.in')
bad=()
for f in "${files[@]}" "${templates[@]}"; do
    case $f in */reference/* | */font/lv_font_montserrat_*.c) continue ;; esac
    header=$(awk 'NR == 1 && !/^\/\/ / { print 0; exit }
                  /^\/\/ ?$/ || !/^\/\// { print NR - 1; exit }
                  END { if (NR > 0 && /^\/\//) print NR }' "$f" | head -n 1)
    if ((header < 1 || header > 3)); then
        bad+=("$f")
    fi
done
if ((${#bad[@]} > 0)); then
    printf 'no short "//" header (one to three lines): %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "format: ${#files[@]} files clean"
