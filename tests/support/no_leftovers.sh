#!/usr/bin/env bash
# The last test of every run: fails, naming them, when processes that this build's tests
# started are still running, and ends them so that the next run on the same root starts
# clean. A process is this build's when it runs a program of the build tree or carries the
# owner mark that every test and every program started through tests/support has.
#   no_leftovers.sh <build-dir>
set -u
build=$(cd "$1" && pwd -P)
mark="VELOX_TEST_OWNER=$1"

# This script, and whoever started it (ctest and its shell), are not leftovers.
spared=" $$ "
p=$$
while [ "${p:-0}" -gt 1 ]; do
    p=$(sed -n 's/^PPid:[[:space:]]*//p' "/proc/$p/status" 2>/dev/null)
    spared+="$p "
done

leftovers() {
    local path pid
    {
        grep -lzxF -- "$mark" /proc/[0-9]*/environ 2>/dev/null
        find /proc/[0-9]*/exe -maxdepth 0 -lname "$build/*" 2>/dev/null
    } | while read -r path; do
        pid=${path#/proc/}
        pid=${pid%%/*}
        # This script and its ancestors, and the commands of the pipeline above, which end
        # before the next look.
        [[ $spared == *" $pid "* ]] || ! [ -d "/proc/$pid" ] || echo "$pid"
    done | sort -un
}

# A test's guard ends its programs right after the test: give that a moment.
found=()
for _ in 1 2 3 4 5 6 7 8 9 10; do
    mapfile -t found < <(leftovers)
    ((${#found[@]} == 0)) && exit 0
    sleep 0.5
done
echo "still running after the tests, started by them (now ended):"
for pid in "${found[@]}"; do
    printf '  pid %s: %s\n' "$pid" "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    kill -KILL "$pid" 2>/dev/null
done
exit 1
