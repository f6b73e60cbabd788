#!/usr/bin/env bash
# The speed of every command against what reading its data costs anyway:
# each em5 command as a whole process beside its reference (cat of the same
# bytes, verify of the same image, or a bare Qt window), the two run in turn,
# as the median of the ratios of their CPU times (bench/compare.py); then the
# event search against the image sum in one process, and the peak memory of
# the listings of the worst ring. The load average is printed first: on a
# busy machine give more runs.
#   bench/whole_process.sh BIN_DIR [RUNS]
set -euo pipefail

bin=$(cd "$1" && pwd)
compare="$(cd "$(dirname "$0")" && pwd)/compare.py"
runs=${2:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen
cli="$bin/em5-cli"

# The data: one sample archive, 200 copies of it, the worst ring for the
# search and the remarks (every other frame an overload), and the listings'
# outputs.
"$cli" sample --archive -o one.bin >/dev/null
"$bin/worst_ring" worst.bin
mkdir many
for i in $(seq 1 200); do cp one.bin "many/$i.bin"; done
"$cli" frames --csv one.bin >frames.csv
"$cli" frames --json one.bin >frames.json
"$cli" frames --jsonl one.bin >frames.jsonl

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $runs pairs"
"$compare" --heading
row() { "$compare" "$runs" "$@"; }
row "verify, one archive / cat of it" "2.3" "$cli verify one.bin" "cat one.bin"
row "verify, 200 archives / cat of them" "0.9" "$cli verify many/*.bin" "cat many/*.bin"
row "summary --json, one archive / cat of it" "3" "$cli summary --json one.bin" "cat one.bin"
row "search, worst ring / verify of it" "1.5" "$cli search --kind 0 worst.bin" "$cli verify worst.bin"
row "search --jsonl, worst ring / verify of it" "1.5" "$cli search --kind 0 --jsonl worst.bin" "$cli verify worst.bin"
row "frames --csv, all frames / cat of the CSV" "8" "$cli frames --csv one.bin" "cat frames.csv"
row "frames --json, all frames / cat of the JSON" "8" "$cli frames --json one.bin" "cat frames.json"
row "frames --jsonl, all frames / cat of the JSON Lines" "8" "$cli frames --jsonl one.bin" "cat frames.jsonl"
row "window to first paint / minimal Qt window" "1.3" "$bin/first_paint" "$bin/first_paint --minimal"
row "plot, whole ring to PNG / minimal Qt window" "-" "$cli plot one.bin -o plot.png" "$bin/first_paint --minimal"

# In one process: the medians of CPU time of the two, their runs interleaved.
"$bin/bench_search" --benchmark_filter='ComputeImageSum|EveryOtherFrameAHit' --benchmark_repetitions="$runs" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_color=false \
  2>/dev/null | awk '
    $1 == "BM_ComputeImageSum_median" { sum = $4 }
    $1 == "BM_SearchEveryOtherFrameAHit_median" { search = $4 }
    END { printf "%-52s %10.3f %10.3f %7.2fx %6s\n", "search in process, every other frame a hit / image sum", search / 1e6, sum / 1e6, search / sum, "1.5" }'

# Peak resident memory: the listings of the worst ring hold no more than a
# piece of their output at a time.
for listing in "remarks --json" "frames --jsonl"; do
  printf '%-52s %10s kB %14s\n' "peak memory, $listing, worst ring" "$("$compare" --peak "$cli $listing worst.bin")" \
    "goal 40000 kB"
done
