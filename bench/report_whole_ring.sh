#!/bin/sh
# em5-cli report over the whole frame ring of the sample archive (262,144
# frames): wall time, pages and peak memory, measured by /usr/bin/time -v.
# Aim: under 60 s and under 300 MB.
set -eu
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
/usr/bin/time -v "$build/bin/em5-cli" report "$build/samples/sample-archive.bin" --locale ru_RU \
  -o "$out/ring.pdf" 2> "$out/time.txt"
pages=$(pdfinfo "$out/ring.pdf" | sed -n 's/^Pages: *//p')
wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$out/time.txt")
peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$out/time.txt")
echo "em5-cli report, whole ring: $wall wall, $pages pages, peak memory $((peak / 1024)) MB, $(du -m "$out/ring.pdf" | cut -f1) MB of PDF"
