#!/usr/bin/env bash
# Compatibility with the real graphics library. Builds every program that draws (veloxui and the
# dialog demo) against LVGL 8.3.11 with our display and input drivers, plays the tour on it and on
# our own library, and compares every screen pixel for pixel: any differing pixel fails it. A
# second build against LVGL 8.3.11 with lv_drivers 8.3 as well must compile and link; it is not
# run (lv_drivers' framebuffer driver asks the screen's size with ioctls a screen file does not
# answer, so it would draw nothing).
#   scripts/real_lvgl.sh [build-folder]      (default build/reallvgl)
# LVGL and lv_drivers come as tarballs from the shared folder beside the checkout
# (../shared/third_party, or VELOX_THIRD_PARTY_DIR); without them it says so and skips.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

lvgl_tar=lvgl-8.3.11.tar.xz
drivers_tar=lv_drivers-8.3.tar.xz
# Beside this checkout, or beside the main checkout when this is one of its worktrees.
third_party=
common=$(git rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
for dir in ${VELOX_THIRD_PARTY_DIR:-} "$here/../shared/third_party" ${common:+"$(dirname "$common")/../shared/third_party"}; do
    if [ -f "$dir/$lvgl_tar" ] && [ -f "$dir/$drivers_tar" ]; then
        third_party=$(cd "$dir" && pwd)
        break
    fi
done
if [ -z "$third_party" ]; then
    echo "real LVGL: skipped, no $lvgl_tar and $drivers_tar in ../shared/third_party"
    exit 0
fi

mkdir -p "${1:-build/reallvgl}"
build=$(cd "${1:-build/reallvgl}" && pwd)
# One relocated root for the three configurations: they run one after another, and the
# same configuration header lets the compiler cache share their compiles.
root=$build/root
scenario=$here/sim/scenarios/home_tour.scn

# The sources, unpacked again only when a tarball changed (their times stay, so nothing
# is rebuilt for nothing).
src=$build/third_party
stamp=$(stat -c '%n %s %Y' "$third_party/$lvgl_tar" "$third_party/$drivers_tar")
if [ "$(cat "$src/.stamp" 2>/dev/null)" != "$stamp" ]; then
    rm -rf "$src"
    mkdir -p "$src"
    tar -C "$src" -xJf "$third_party/$lvgl_tar"
    tar -C "$src" -xJf "$third_party/$drivers_tar"
    echo "$stamp" >"$src/.stamp"
fi

common_args=(-DVELOX_BUILD_TESTS=OFF -DVELOX_ROOT="$root")
echo "== real LVGL: build with our library"
VELOX_TARGETS="veloxui dialog_demo velox-sim velox_assets screen_diff" \
    scripts/build.sh "$build/ours" "${common_args[@]}"
echo "== real LVGL: build with LVGL 8.3.11 and our drivers"
VELOX_TARGETS="veloxui dialog_demo" \
    scripts/build.sh "$build/real" "${common_args[@]}" -DVELOX_LVGL_DIR="$src/lvgl"
echo "== real LVGL: build with LVGL 8.3.11 and lv_drivers 8.3 (compile and link only)"
VELOX_TARGETS="veloxui dialog_demo" \
    scripts/build.sh "$build/real_drivers" "${common_args[@]}" -DVELOX_LVGL_DIR="$src/lvgl" \
    -DVELOX_LV_DRIVERS_DIR="$src/lv_drivers"

sim=$build/ours/sim/velox-sim
diff_tool=$build/ours/tools/screen_diff/screen_diff
"$sim" check "$scenario" >/dev/null

# veloxui runs under faketime from a fixed date (its clock runs on from there, as in the
# end-to-end tests), so that the clocks it draws are the same in both runs. A stopped clock
# would stop the graphics library's timers too.
faketime_lib=
for dir in "/usr/lib/$(gcc -print-multiarch)/faketime" /usr/lib/faketime /usr/lib64/faketime; do
    if [ -f "$dir/libfaketimeMT.so.1" ]; then
        faketime_lib=$dir/libfaketimeMT.so.1
        break
    fi
done
[ -n "$faketime_lib" ] || { echo "real LVGL: libfaketime is missing (scripts/setup.sh installs it)"; exit 1; }
clock=(env LD_PRELOAD="$faketime_lib" FAKETIME="@2024-03-05 09:41:00" TZ=UTC)

# What this script starts is stopped when it ends, passed or failed.
# shellcheck source=stop_program.sh
. "$here/scripts/stop_program.sh"
sim_pid=
ui_pid=
stop_all() {
    stop_program "$ui_pid"
    ui_pid=
    stop_program "$sim_pid"
    sim_pid=
}
trap stop_all EXIT

# play_tour BUILD OUT: the tour as scripts/demo.sh plays it, with BUILD's veloxui and dialog
# demo; the pictures go to OUT.
play_tour() {
    local ui=$1/src/app/veloxui dialogs=$1/tools/dialog_demo/dialog_demo out=$2
    rm -rf "$out"
    mkdir -p "$out"
    # A fresh start: no queue key or status record of an earlier run, settings from their
    # defaults, an empty screen file and an empty SD card.
    mkdir -p "$root/tmp" "$root/dev"
    rm -f "$root/tmp/velox_recv_msg" "$root/tmp/tav_shareinfo"
    rm -rf "$root/data/tavsettings" "$root/mnt/mmc"
    mkdir -p "$root/mnt/mmc"
    : >"$root/dev/fb0"

    (cd "$out" && exec "$sim" run "$scenario") >"$out/velox-sim.log" 2>&1 &
    sim_pid=$!
    for _ in $(seq 100); do
        [ -e "$root/tmp/velox_recv_msg" ] && break
        sleep 0.1
    done
    [ -e "$root/tmp/velox_recv_msg" ] || { echo "real LVGL: velox-sim did not open the command queue"; return 1; }
    "${clock[@]}" "$ui" >"$out/veloxui.log" 2>&1 &
    ui_pid=$!

    local sim_status=0
    wait "$sim_pid" || sim_status=$?
    sim_pid=
    if ! kill -0 "$ui_pid" 2>/dev/null; then
        echo "real LVGL: veloxui ended during the tour; its log: $out/veloxui.log"
        return 1
    fi
    stop_all
    if [ "$sim_status" -ne 0 ]; then
        echo "real LVGL: the tour failed (velox-sim status $sim_status):"
        tail -5 "$out/velox-sim.log"
        return 1
    fi
    cp "$root/mnt/mmc/screenshot01.png" "$out/home_key_screenshot.png" || {
        echo "real LVGL: the Home key left no screenshot; veloxui's log: $out/veloxui.log"
        return 1
    }
    "${clock[@]}" "$dialogs" "$out" >"$out/dialog_demo.log" 2>&1 || {
        echo "real LVGL: the dialog demo failed; its log: $out/dialog_demo.log"
        return 1
    }
}

# The pictures of the tour's capture lines, in the tour's order.
tour_captures() {
    sed -n 's/^capture[[:space:]]\{1,\}\([^[:space:]]*\.png\)[[:space:]]*$/\1/p' "$scenario"
}

# The recording indicator (its blinking dot and the recording time, top left) follows each
# run's own one-second timer: where a capture falls close to that timer's tick, the two runs
# show the dot or the second apart, as on two cameras side by side. Its pixels are counted
# apart and do not fail the comparison; every other pixel of every screen must be the same.
timer_box=0,0,80,36

# compare_tours: plays the tour on both libraries and compares every screen; 0 when all are
# the same.
compare_tours() {
    echo "== real LVGL: the tour on our library"
    play_tour "$build/ours" "$build/tour_ours" || return 1
    echo "== real LVGL: the tour on LVGL 8.3.11"
    play_tour "$build/real" "$build/tour_real" || return 1

    # A tour that stood still (a veloxui whose timers never ran) draws the same picture for every
    # state on both libraries: each state's picture must differ from the one before it.
    for out in "$build/tour_ours" "$build/tour_real"; do
        previous=
        while read -r file; do
            if [ -n "$previous" ] && cmp -s "$out/$previous" "$out/$file"; then
                echo "real LVGL: $out/$file is the picture of the state before it; the tour stood still"
                return 1
            fi
            previous=$file
        done < <(tour_captures)
    done

    # Every screen of the tour, the card's screenshot and the dialogs: the same pixels.
    echo "== real LVGL: pixels that differ, our library against LVGL 8.3.11"
    screens=()
    while read -r file; do screens+=("$file"); done < <(
        tour_captures
        echo home_key_screenshot.png
        printf '%s\n' dialog_toast.png dialog_confirm.png dialog_confirm_closed.png dialog_bar.png
    )
    mkdir -p "$build/differences"
    rm -f "$build/differences"/*.png
    status=0
    for file in "${screens[@]}"; do
        rc=0
        except=()
        if tour_captures | grep -qxF "$file"; then
            except=(--except "$timer_box")
        fi
        count=$("$diff_tool" "${except[@]}" "$build/tour_ours/$file" "$build/tour_real/$file" \
            "$build/differences/$file") || rc=$?
        if ((rc == 2)); then
            echo "real LVGL: cannot compare $file"
            status=1
            continue
        fi
        printf '  %-40s %6s\n' "${file%.png}" "$count"
        ((rc == 0)) || status=1
    done
    if ((status != 0)); then
        echo "real LVGL: the screens differ; where: $build/differences (ours: $build/tour_ours, LVGL: $build/tour_real)"
    fi
    return $status
}

# The clocks on the screens come from two separate runs: on a loaded machine a capture may
# fall a tick apart in one of them. A drawing difference shows in every run, so the tours
# are played once more before the screens are said to differ.
compare_tours || compare_tours
