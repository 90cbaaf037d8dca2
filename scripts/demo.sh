#!/usr/bin/env bash
# The main job: builds veloxui relocated, starts velox-sim and veloxui on the screen file,
# plays the tour scenario, and writes one picture per state with an index.html that shows
# them in order. Needs no display and no network.
#   scripts/demo.sh [output-folder]     (default build/demo/tour)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

scripts/setup.sh
VELOX_TARGETS="veloxui velox-sim velox_assets dialog_demo" scripts/build.sh build/demo -DVELOX_BUILD_TESTS=OFF

build=$here/build/demo
root=$build/root
sim=$build/sim/velox-sim
ui=$build/src/app/veloxui
dialogs=$build/tools/dialog_demo/dialog_demo
scenario=$here/sim/scenarios/home_tour.scn
out=$(mkdir -p "${1:-$build/tour}" && cd "${1:-$build/tour}" && pwd)

"$sim" check "$scenario"
rm -f "$out"/*.png "$out"/index.html
# A fresh start: no queue key of an earlier run, settings from their defaults, an empty
# screen file, which veloxui takes as its 320 x 172 screen, and an empty SD card.
mkdir -p "$root/tmp" "$root/dev"
rm -f "$root/tmp/velox_recv_msg"
rm -rf "$root/data/tavsettings" "$root/mnt/mmc"
mkdir -p "$root/mnt/mmc"
: >"$root/dev/fb0"

sim_pid=
ui_pid=
stop_all() {
    if [ -n "$ui_pid" ]; then kill -TERM "$ui_pid" 2>/dev/null || true; wait "$ui_pid" 2>/dev/null || true; fi
    if [ -n "$sim_pid" ]; then kill -TERM "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi
}
trap stop_all EXIT

echo "demo: velox-sim plays $scenario; pictures go to $out"
(cd "$out" && exec "$sim" run "$scenario") >"$out/velox-sim.log" 2>&1 &
sim_pid=$!
for _ in $(seq 100); do
    [ -e "$root/tmp/velox_recv_msg" ] && break
    sleep 0.1
done
[ -e "$root/tmp/velox_recv_msg" ] || { echo "demo: velox-sim did not open the command queue"; cat "$out/velox-sim.log"; exit 1; }

"$ui" >"$out/veloxui.log" 2>&1 &
ui_pid=$!

sim_status=0
wait "$sim_pid" || sim_status=$?
sim_pid=
if ! kill -0 "$ui_pid" 2>/dev/null; then
    echo "demo: veloxui ended during the tour; its log: $out/veloxui.log"
    exit 1
fi
stop_all
ui_pid=
if [ "$sim_status" -ne 0 ]; then
    echo "demo: the tour failed (velox-sim status $sim_status):"
    tail -5 "$out/velox-sim.log"
    exit 1
fi

# The screenshot the Home key saved on the card during the tour.
shot=$root/mnt/mmc/screenshot01.png
[ -s "$shot" ] || { echo "demo: the Home key left no $shot; veloxui's log: $out/veloxui.log"; exit 1; }
cp "$shot" "$out/home_key_screenshot.png"

# Nothing in veloxui queues a dialog: the dialog demo draws the three dialog styles with the
# same dialog code on the same screen file.
"$dialogs" "$out" >"$out/dialog_demo.log" 2>&1 || {
    echo "demo: the dialog demo failed; its log: $out/dialog_demo.log"
    exit 1
}

# One picture per capture line of the tour, in the tour's order, named after its file.
{
    echo '<!DOCTYPE html>'
    echo '<html><head><meta charset="utf-8"><title>veloxui tour</title>'
    echo '<style>body{font-family:sans-serif;background:#222;color:#eee}figure{display:inline-block;margin:12px}'
    echo 'img{width:640px;height:344px;image-rendering:pixelated;border:1px solid #666}</style></head><body>'
    echo '<h1>veloxui tour</h1>'
    n=0
    while read -r file; do
        n=$((n + 1))
        name=${file%.png}
        name=${name//_/ }
        echo "<figure><img src=\"$file\" alt=\"$name\"><figcaption>$n. $name</figcaption></figure>"
    done < <(
        sed -n 's/^capture[[:space:]]\{1,\}\([^[:space:]]*\.png\)[[:space:]]*$/\1/p' "$scenario"
        echo home_key_screenshot.png
        echo dialog_toast.png
        echo dialog_confirm.png
        echo dialog_confirm_closed.png
        echo dialog_bar.png
    )
    echo '</body></html>'
} >"$out/index.html"

echo "demo: $(ls "$out"/*.png | wc -l) pictures of the tour: $out/index.html"
