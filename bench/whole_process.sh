#!/usr/bin/env bash
# The speed of every command against what reading its data costs anyway:
# each em5 command as a whole process beside its reference (cat of the same
# bytes, or a bare Qt window), the two run in turn, and the median of the
# ratios of each pair; then the event search against the image sum from one
# interleaved run of bench_search. The machine's own speed cancels out of
# the ratios, not its noise: on a busy machine give more runs.
#   bench/whole_process.sh BIN_DIR [RUNS]
set -euo pipefail

bin=$(cd "$1" && pwd)
. "$(dirname "$0")/timing.sh"
runs=${2:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen

# The data: one sample archive, 200 copies of it, and the listings' outputs.
"$bin/em5-cli" sample --archive -o one.bin >/dev/null
mkdir many
for i in $(seq 1 200); do cp one.bin "many/$i.bin"; done
"$bin/em5-cli" frames --csv one.bin >frames.csv
"$bin/em5-cli" frames --json one.bin >frames.json
"$bin/em5-cli" frames --jsonl one.bin >frames.jsonl


printf '%-44s %12s %12s %8s %6s\n' "work" "em5 ms" "reference ms" "ratio" "goal"
# compare WORK GOAL COMMAND_FUNCTION REFERENCE_FUNCTION: the medians of `runs`
# pairs after one warm-up pair.
compare() {
  local work=$1 goal=$2 command=$3 reference=$4 a b
  local -a as=() bs=() ratios=()
  micros "$command" >/dev/null
  micros "$reference" >/dev/null
  for ((i = 0; i < runs; ++i)); do
    a=$(micros "$command")
    b=$(micros "$reference")
    as+=("$a")
    bs+=("$b")
    ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')")
  done
  printf '%-44s %12.1f %12.1f %7.2fx %6s\n' "$work" \
    "$(printf '%s\n' "${as[@]}" | median | awk '{ print $1 / 1000 }')" \
    "$(printf '%s\n' "${bs[@]}" | median | awk '{ print $1 / 1000 }')" \
    "$(printf '%s\n' "${ratios[@]}" | median)" "$goal"
}

verify_one() { "$bin/em5-cli" verify one.bin; }
summary_one() { "$bin/em5-cli" summary --json one.bin; }
cat_one() { cat one.bin; }
verify_many() { "$bin/em5-cli" verify many/*.bin; }
cat_many() { cat many/*.bin; }
frames_csv() { "$bin/em5-cli" frames --csv one.bin; }
cat_csv() { cat frames.csv; }
frames_json() { "$bin/em5-cli" frames --json one.bin; }
cat_json() { cat frames.json; }
frames_jsonl() { "$bin/em5-cli" frames --jsonl one.bin; }
cat_jsonl() { cat frames.jsonl; }
plot_png() { "$bin/em5-cli" plot one.bin -o plot.png; }
em5_window() { "$bin/first_paint"; }
minimal_window() { "$bin/first_paint" --minimal; }

compare "verify, one archive / cat of it" "2" verify_one cat_one
compare "summary --json, one archive / cat of it" "2" summary_one cat_one
compare "verify, 200 archives / cat of them" "0.9" verify_many cat_many
compare "frames --csv, all frames / cat of the CSV" "8" frames_csv cat_csv
compare "frames --json, all frames / cat of the JSON" "-" frames_json cat_json
compare "frames --jsonl, all frames / cat of the JSON Lines" "8" frames_jsonl cat_jsonl
compare "window to first paint / minimal Qt window" "1.3" em5_window minimal_window
compare "plot, whole ring to PNG / minimal Qt window" "-" plot_png minimal_window

# In one process: the medians of CPU time of the two, their runs interleaved.
"$bin/bench_search" --benchmark_filter='ComputeImageSum|EveryOtherFrameAHit' --benchmark_repetitions="$runs" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_color=false \
  2>/dev/null | awk '
    $1 == "BM_ComputeImageSum_median" { sum = $4 }
    $1 == "BM_SearchEveryOtherFrameAHit_median" { search = $4 }
    END { printf "%-44s %12.3f %12.3f %7.2fx %6s\n", "search, every other frame a hit / image sum", search / 1e6, sum / 1e6, search / sum, "1.5" }'
