#!/usr/bin/env bash
# em5-cli fleet over a folder of distinct sample archives (1,000 by default,
# 8 GB), the page cache warm: the first scan (a fresh index each run, two
# files read at once) against cat of the same files, the two run in turn,
# as the median of the ratios of each pair; a re-scan with nothing changed;
# and the peak memory of a first scan of a tenth of the files and of all of
# them. The files are written into a temporary folder and removed after.
#   bench/fleet_scan.sh BIN_DIR [FILES] [RUNS]
set -euo pipefail

bin=$(cd "$1" && pwd)
. "$(dirname "$0")/timing.sh"
files=${2:-1000}
runs=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# No run may touch the user's own index.
export XDG_CACHE_HOME="$work/cache"

"$bin/em5-cli" sample --fleet "$files" --readings 1 -o dumps >/dev/null
mkdir tenth
find dumps -type f | sort | head -n $((files / 10)) | while read -r f; do ln "$f" tenth/; done
echo "fleet: $files files, $(du -sh dumps | cut -f1), page cache warmed by cat"
cat dumps/* >/dev/null


first_scan() { rm -f index.sqlite*; "$bin/em5-cli" fleet --jobs 2 --json --index index.sqlite dumps; }
cat_all() { cat dumps/*; }
as=() bs=() ratios=()
for ((i = 0; i < runs; ++i)); do
  a=$(micros first_scan)
  b=$(micros cat_all)
  as+=("$a") bs+=("$b")
  ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')")
done
printf 'first scan, --jobs 2: %8.1f ms   cat: %8.1f ms   ratio %.2fx (goal 1.2x)\n' \
  "$(printf '%s\n' "${as[@]}" | median | awk '{ print $1 / 1000 }')" \
  "$(printf '%s\n' "${bs[@]}" | median | awk '{ print $1 / 1000 }')" \
  "$(printf '%s\n' "${ratios[@]}" | median)"

rescan() { "$bin/em5-cli" fleet --jobs 2 --json --index index.sqlite dumps; }
rs=()
for ((i = 0; i < runs; ++i)); do rs+=("$(micros rescan)"); done
printf 're-scan, nothing changed: %8.1f ms (goal under 1000 ms)\n' \
  "$(printf '%s\n' "${rs[@]}" | median | awk '{ print $1 / 1000 }')"

# Peak resident memory in kB of a first scan of a folder.
peak() {
  rm -f peak.sqlite*
  /usr/bin/time -v "$bin/em5-cli" fleet --jobs 2 --json --index peak.sqlite "$1" 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident set size/ { print $2 }'
}
printf 'peak memory, first scan: %d files %d kB, %d files %d kB\n' \
  $((files / 10)) "$(peak tenth)" "$files" "$(peak dumps)"
