#!/bin/bash
# The bulk load, each size and each side alone in a process of its own (as a
# program loads: nothing another measure allocated before it), interleaved,
# a few rounds: the ISIS batch and SQLite's one transaction, with the load.
#   bench/isis_bulkload.sh <Release build folder> [rounds]
set -eu
build=${1:?usage: isis_bulkload.sh <build folder> [rounds]}
rounds=${2:-3}
echo "1-minute load: $(cut -d' ' -f1 /proc/loadavg)"
for round in $(seq "$rounds"); do
    for size in 5000 50000 200000; do
        for side in Isis Sqlite; do
            "$build/bench/isis_search_bench" --benchmark_filter="^BM_BulkLoad_$side/$size/" \
                --benchmark_format=csv 2>/dev/null | awk -F, -v r="$round" 'NR > 1 { print r, $1, $3 " ms" }'
        done
    done
done
echo "1-minute load: $(cut -d' ' -f1 /proc/loadavg)"
