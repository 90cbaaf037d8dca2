#!/usr/bin/env bash
# Static analysis: clang-tidy (.clang-tidy) and cppcheck over every source of src, platform,
# tools and sim, with the compile commands of a configured build. Fails on any finding.
#   scripts/analyze.sh [build-dir]   (default build/analyze, configured here when new)
# The tests are left out: with GoogleTest's headers they would double the step's time, and
# their faults show as failing tests under the sanitizer builds.
#
# A source that clang-tidy found clean is remembered under ~/.cache/velox-analysis, keyed by its
# preprocessed text (checkout path taken out), its compile flags, the configuration and the
# tool's version, so that an unchanged source is not analysed again, also in a fresh clone.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
build=${1:-build/analyze}
# Configured here when new, else brought up to date, so that the compile database matches
# the sources. The generated headers are written at configure time: no build is needed.
if [ -f "$build/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build" >/dev/null
else
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVELOX_ROOT="$here/$build/root" >/dev/null
fi
build=$(cd "$build" && pwd)
jobs=$(nproc)
tidy=clang-tidy-15
cache=${XDG_CACHE_HOME:-$HOME/.cache}/velox-analysis/tidy
mkdir -p "$cache"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sources to analyse, one preprocessing command each (for the cache key), and a compile
# database of just them for cppcheck.
python3 - "$here" "$build/compile_commands.json" "$work" <<'EOF'
import json, os, shlex, sys
here, db, work = sys.argv[1:]
keep = [os.path.join(here, d) + os.sep for d in ("src", "platform", "tools", "sim")]
entries = [e for e in json.load(open(db)) if any(e["file"].startswith(k) for k in keep)]
entries.sort(key=lambda e: e["file"])
with open(os.path.join(work, "compile_commands.json"), "w") as f:
    json.dump(entries, f)
with open(os.path.join(work, "files"), "w") as files:
    for n, e in enumerate(entries):
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        pre, skip = [], False
        for a in args:
            if skip:
                skip = False
            elif a == "-o":
                skip = True
            elif a not in ("-c", e["file"]):
                pre.append(a)
        pre += ["-E", "-P", e["file"]]
        with open(os.path.join(work, f"{n}.pre"), "wb") as f:
            f.write(b"\0".join(a.encode() for a in [e["directory"]] + pre) + b"\0")
        files.write(f"{n} {e['file']}\n")
EOF

# Everything besides the source that decides clang-tidy's answer.
config_key=$({
    "$tidy" --version
    find . -name .clang-tidy -not -path './build*' -print0 | sort -z | xargs -0 cat
} | sha256sum | cut -c1-64)

# tidy_one N FILE: analyses one source unless the cache knows it clean; its findings go to
# $work/N.out. Returns non-zero on a finding.
tidy_one() {
    local n=$1 file=$2 key
    local -a pre
    mapfile -d '' pre <"$work/$n.pre"
    key=$({
        echo "$config_key"
        printf '%s\n' "${pre[@]:1}" | sed "s#$here#@#g"
        (cd "${pre[0]}" && "${pre[@]:1}" 2>/dev/null) | sed "s#$here#@#g"
    } | sha256sum | cut -c1-64)
    if [ -f "$cache/$key" ]; then
        return 0
    fi
    if "$tidy" -p "$build" --quiet "$file" >"$work/$n.out" 2>"$work/$n.err"; then
        touch "$cache/$key"
        return 0
    fi
    return 1
}
export -f tidy_one
export here build work tidy cache config_key

status=0
start=$SECONDS
echo "== clang-tidy: $(wc -l <"$work/files") sources on $jobs cores"
if ! xargs -P "$jobs" -L 1 bash -c 'tidy_one "$0" "$1"' <"$work/files"; then
    status=1
fi
cat "$work"/*.out 2>/dev/null | grep -E '^/.*: (warning|error):' | sed "s#^$here/##" | sort -u || true
if ((status)); then
    # A source that failed without a finding (it did not compile) shows its errors.
    for f in "$work"/*.err; do
        grep -E 'error:' "$f" | grep -v -E 'warnings? (generated|treated as errors)' || true
    done | sort -u
    echo "clang-tidy: findings above"
fi
echo "== clang-tidy: $((SECONDS - start)) s"

# cppcheck: warnings, style, performance and portability; a kept finding carries an inline
# suppression with its reason. It takes seconds, so it needs no cache.
# Left out everywhere:
#   useStlAlgorithm: a plain loop over a few items reads as well as an algorithm call;
#   badBitmaskCheck: LVGL's selectors are written part | state, and LV_PART_MAIN and
#     LV_STATE_DEFAULT are 0;
#   constParameter in platform/lvgl: the signatures are LVGL's API.
start=$SECONDS
echo "== cppcheck"
if ! cppcheck --project="$work/compile_commands.json" -j "$jobs" \
    --enable=warning,style,performance,portability --inline-suppr --std=c++20 \
    --suppress=missingIncludeSystem --suppress=unmatchedSuppression --suppress=useStlAlgorithm \
    --suppress=badBitmaskCheck --suppress='constParameter:*/platform/lvgl/*' \
    --error-exitcode=1 --quiet --template='{file}:{line}:{column}: {severity}: {message} [{id}]' \
    2>&1 | sed "s#^$here/##"; then
    status=1
fi
echo "== cppcheck: $((SECONDS - start)) s"
exit $status
