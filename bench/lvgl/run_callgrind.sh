#!/bin/sh
# Instruction counts of the graphics library under callgrind.
# Usage: bench/lvgl/run_callgrind.sh <build-dir>   (a build configured with -DVELOX_BUILD_BENCH=ON)
# Modes: frame (the home-page-like scene), cards (the same with rounded widgets on top), clock, idle.
set -eu
build=${1:?usage: $0 <build-dir>}
prog="$build/bench/lvgl/lvgl_callgrind"
[ -x "$prog" ] || { echo "missing $prog (configure with -DVELOX_BUILD_BENCH=ON and build lvgl_callgrind)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Runs one mode; prints its total instruction count and the program's own figures.
measure() {
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/cg.$1" "$prog" "$1" "$2" >"$out/stdout.$1" 2>/dev/null
    ir=$(grep '^totals:' "$out/cg.$1" | awk '{print $2}')
    echo "$ir"
}

# The flush callback's own share (inclusive): the scene's copy of each frame into its frame buffer.
flush_share() {
    callgrind_annotate --inclusive=yes "$out/cg.$1" 2>/dev/null | awk '/flush_cb/ {gsub(",", "", $1); print $1; exit}'
}

for mode in frame cards; do
    ir=$(measure $mode 10)
    px=$(awk '/^pixels/ {print $2}' "$out/stdout.$mode")
    copy=$(flush_share $mode)
    echo "full $mode: $ir instructions for $px pixels = $(awk -v a="$ir" -v b="$px" 'BEGIN {printf "%.1f", a / b}') instructions per pixel;" \
        "net of the copy to the frame buffer ($copy): $((ir - ${copy:-0})) = $(awk -v a="$ir" -v c="${copy:-0}" -v b="$px" 'BEGIN {printf "%.1f", (a - c) / b}') per pixel"
done

ir=$(measure clock 30)
fp=$(awk '/^flushed_px/ {print $2}' "$out/stdout.clock")
echo "clock label: $(awk -v a="$fp" 'BEGIN {printf "%.0f", a / 30}') pixels flushed per second, $(awk -v a="$ir" 'BEGIN {printf "%.0f", a / 30}') instructions per second"

ir=$(measure idle 10)
echo "idle loop: $(awk -v a="$ir" 'BEGIN {printf "%.0f", a / 10}') instructions per second"
