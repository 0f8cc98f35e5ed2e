#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
# Builds the fuzz targets with the `fuzz` preset (clang, libFuzzer, ASan + UBSan) and runs each
# for SECONDS (default 60), one after the other, or only the TARGETs named (png_read, ...).
# Each run starts from the seeds in fuzz/corpus/<target>/ and grows a working corpus in
# build/fuzz/work/<target>/; an input that crashes is saved in build/fuzz/crashes/<target>/.
# Copy it into fuzz/corpus/<target>/ once it is fixed: ctest replays that folder in every build.
# The summary line of each target gives its executions and whether it found anything.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

targets=("$@")
if ((${#targets[@]} == 0)); then
    for source in fuzz/*_fuzz.cpp; do
        name=$(basename "$source" _fuzz.cpp)
        targets+=("$name")
    done
fi

status=0
for name in "${targets[@]}"; do
    work=build/fuzz/work/$name
    crashes=build/fuzz/crashes/$name
    log=build/fuzz/$name.log
    mkdir -p "$work" "$crashes"
    found=no
    if ! build/fuzz/fuzz/"${name}"_fuzz "$work" "fuzz/corpus/$name" -max_total_time="$seconds" \
        -rss_limit_mb=2048 -timeout=60 -print_final_stats=1 -artifact_prefix="$crashes/" \
        >"$log" 2>&1; then
        found=yes
        status=1
    fi
    runs=$(awk '/stat::number_of_executed_units:/ {print $2}' "$log")
    echo "$name: ${runs:-?} executions in ${seconds} s, found: $found (log $log)"
done
exit $status
