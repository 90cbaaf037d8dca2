#!/usr/bin/env bash
# Soak of the running veloxui: velox-sim sends the recorder's events at a high rate for a long
# time, and the script compares what was sent with what veloxui logged as handled.
#
#   bench/veloxui/soak.sh BUILD_DIR [SECONDS] [RATE]     (default 600 s, 200 lines a second)
#
# Runs the build's veloxui and velox-sim on the build's relocated root (do not run it while that
# build's end-to-end tests run: both use the root). velox-sim paces the lines of soak_mix.scn
# (events, keys and status record changes); every minute the script prints veloxui's CPU over
# the minute and its resident memory from /proc. At the end: the records sent and handled (by
# identifier, from veloxui's log lines), the main loop's longest gap between passes and its
# longest pass (veloxui's own probe, logged once a minute; the script waits for the line that
# covers the end of the run) and any sanitizer report of either program. Work files:
# BUILD_DIR/soak/.
# Exit status 1 when a record was lost, a send failed, a program crashed or a sanitizer
# reported; growth of the memory is reported, not judged.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: soak.sh BUILD_DIR [SECONDS] [RATE]}" && pwd)
seconds=${2:-600}
rate=${3:-200}
root=$(sed -n 's/^VELOX_ROOT:[A-Z]*=//p' "$build/CMakeCache.txt")
settings=$(sed -n 's/^VELOX_SETTINGS_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
if [[ -z $root || -z $settings ]]; then
    echo "soak: $build is not a relocated build"
    exit 2
fi
ui=$build/src/app/veloxui
sim=$build/sim/velox-sim
work=$build/soak
hz=$(getconf CLK_TCK)
for f in "$ui" "$sim"; do
    [[ -x $f ]] || {
        echo "soak: $f is not built"
        exit 2
    }
done

mkdir -p "$work" "$root/tmp" "$root/dev"
rm -f "$work"/*.log "$root/tmp/velox_recv_msg"
: >"$root/dev/fb0"
# The settings store starts from its defaults, whatever the build's tests left in it.
rm -rf "${root:?}$settings"
# A sanitizer's report goes to the program's log; a thread report does not stop the program.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=0}

# shellcheck source=../../scripts/stop_program.sh
. "$here/../../scripts/stop_program.sh"
serve_pid=
ui_pid=
pace_pid=
cleanup() {
    stop_program "$pace_pid"
    stop_program "$ui_pid"
    stop_program "$serve_pid"
}
trap cleanup EXIT

# velox-sim serving the queue while veloxui starts; the queue stays for the paced run.
"$sim" --keep-queue serve >"$work/velox-sim-serve.log" 2>&1 &
serve_pid=$!
for _ in $(seq 250); do
    [[ -e $root/tmp/velox_recv_msg ]] && break
    sleep 0.04
done
# The recorder records in 4K with the card in, GPS, Wi-Fi and microphone on.
"$sim" reset
"$sim" set sd_ready 1 rec_switch 1 res_4k 1 gps_state 2 wifi_on 1 mic_on 1
"$ui" >"$work/veloxui.log" 2>&1 &
ui_pid=$!
# The home page opens once the link is up and every handler is registered.
for _ in $(seq 300); do
    grep -q "^\[tav_ui_open_cb\] open_stateID=" "$work/veloxui.log" && break
    sleep 0.1
done
sleep 3 # the first page is drawn
stop_program "$serve_pid"
serve_pid=

ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$ui_pid/stat"; }
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$ui_pid/status"; }
now() { date +%s.%N; }

echo "soak: $rate lines a second for $seconds s, load average $(cut -d' ' -f1-3 /proc/loadavg)"
probe_lines_before=$(grep -c "^main loop: longest gap" "$work/veloxui.log" || true)
"$sim" --keep-queue pace "$here/soak_mix.scn" "$rate" "${seconds}s" >"$work/velox-sim-pace.log" 2>&1 &
pace_pid=$!
start=$(now)
last_t=$start
last_ticks=$(ticks)
rss_first=
rss_last=
crashed=0
printf '  minute 0: resident %s KiB\n' "$(rss)"
for ((minute = 1; minute * 60 <= seconds; ++minute)); do
    # Sleep to the minute's mark, counted from the start.
    sleep "$(awk -v s="$start" -v n="$(now)" -v m="$minute" 'BEGIN { d = s + 60 * m - n; print (d > 0 ? d : 0) }')"
    if ! kill -0 "$ui_pid" 2>/dev/null; then
        crashed=1
        break
    fi
    t=$(now)
    tk=$(ticks)
    kib=$(rss)
    rss_first=${rss_first:-$kib}
    rss_last=$kib
    awk -v m="$minute" -v d="$((tk - last_ticks))" -v hz="$hz" -v w="$(awk -v a="$last_t" -v b="$t" 'BEGIN { print b - a }')" \
        -v kib="$kib" -v load="$(cut -d' ' -f1 /proc/loadavg)" \
        'BEGIN { printf "  minute %d: CPU %.2f %% of one core (%d ticks of %d Hz in %.1f s), resident %d KiB, load %s\n", m, 100 * d / hz / w, d, hz, w, kib, load }'
    last_t=$t
    last_ticks=$tk
done
wait "$pace_pid" || true
pace_pid=
grep "^pace: " "$work/velox-sim-pace.log" | sed 's/^/  /'
grep "^velox-sim: " "$work/velox-sim-pace.log" | sed 's/^/  /' || true
echo "  commands veloxui put on the queue meanwhile: $(grep -c "^queue: " "$work/velox-sim-pace.log" || true)"

# Serve the queue again while the last records are handled and the probe's next line comes
# (the queue goes when this serve ends).
"$sim" serve >"$work/velox-sim-serve-end.log" 2>&1 &
serve_pid=$!
for _ in $(seq 700); do
    kill -0 "$ui_pid" 2>/dev/null || {
        crashed=1
        break
    }
    (($(grep -c "^main loop: longest gap" "$work/veloxui.log" || true) > probe_lines_before + seconds / 60)) && break
    sleep 0.1
done
kill -0 "$ui_pid" 2>/dev/null || crashed=1
stop_program "$ui_pid"
ui_pid=
stop_program "$serve_pid"
serve_pid=

# Sent (velox-sim's counts) against handled (veloxui's log lines).
log=$work/veloxui.log
status=0
sent_total=0
handled_total=$(grep -c "^handled Msg$" "$log" || true)
while read -r _ _ id n; do
    handled=$(grep -c "^velox_ui_msg  iMsgID = $(printf '0x%x' "$id") " "$log" || true)
    printf '  event %s: sent %d, handled %d\n' "$id" "$n" "$handled"
    ((handled == n)) || status=1
    sent_total=$((sent_total + n))
done < <(grep "^pace: event " "$work/velox-sim-pace.log")
keys_sent=$(awk '/^pace: keys / { print $3 }' "$work/velox-sim-pace.log")
keys_handled=$(grep -c "^tav_carimpl_key_handler KEY_EVENT:" "$log" || true)
printf '  keys: sent %d, handled %d\n' "${keys_sent:-0}" "$keys_handled"
((keys_handled == ${keys_sent:-0})) || status=1
sent_total=$((sent_total + ${keys_sent:-0}))
echo "soak: records sent $sent_total, handled $handled_total, lost $((sent_total - handled_total))"
((sent_total > 0 && handled_total == sent_total)) || status=1
grep -q "^pace: .* 0 failed, 0 not run in the time," "$work/velox-sim-pace.log" || {
    echo "soak: velox-sim could not send every line"
    status=1
}
if [[ -n $rss_first ]]; then
    echo "soak: resident memory minute 1 $rss_first KiB, minute $((seconds / 60)) $rss_last KiB, growth $((rss_last - rss_first)) KiB"
fi
probe=$(grep "^main loop: longest gap" "$log" | tail -n +$((probe_lines_before + 1)) || true)
if [[ -n $probe ]]; then
    sed 's/^/  /' <<<"$probe"
    awk '{ if ($7 + 0 > gap) gap = $7 + 0; if ($11 + 0 > pass) pass = $11 + 0 }
         END { printf "soak: longest main-loop gap %.1f ms, longest pass %.1f ms\n", gap, pass }' <<<"$probe"
fi
echo "soak: load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
if ((crashed)); then
    echo "soak: veloxui ended before it was stopped"
    tail -20 "$log"
    status=1
fi
if grep -l -E "ERROR: AddressSanitizer|ERROR: LeakSanitizer|WARNING: ThreadSanitizer|runtime error:" "$work"/*.log; then
    echo "soak: sanitizer report in the log above"
    grep -h -A30 -E "ERROR: AddressSanitizer|WARNING: ThreadSanitizer|runtime error:" "$work"/*.log | head -120 || true
    status=1
fi
echo "soak: $( ((status == 0)) && echo passed || echo FAILED)"
exit $status
