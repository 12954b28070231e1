#!/usr/bin/env bash
# Throughput of MD5 over a 100 MB file: the client's digest function (bench_md5)
# against `openssl dgst -md5` on the same file, both timed from outside (process
# start included), best of ROUNDS each, alternating so both see the same machine
# load. The two digests must agree.
#   bench/md5-throughput.sh BUILD_DIR [MEGABYTES [ROUNDS]]   (BUILD_DIR built with -DTH_BENCH=ON)
set -euo pipefail
build="$1"
megabytes="${2:-100}"
rounds="${3:-7}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
head -c "$((megabytes * 1000 * 1000))" /dev/urandom >"$work/data.bin"
bytes=$(stat -c %s "$work/data.bin")

best_openssl=999999 best_client=999999
for _ in $(seq "$rounds"); do
  start=$(date +%s.%N)
  reference=$(openssl dgst -md5 -r "$work/data.bin" | cut -d' ' -f1)
  t=$(echo "$(date +%s.%N) $start" | awk '{print $1 - $2}')
  best_openssl=$(echo "$t $best_openssl" | awk '{print ($1 < $2) ? $1 : $2}')
  start=$(date +%s.%N)
  digest=$("$build/bin/bench_md5" "$work/data.bin")
  t=$(echo "$(date +%s.%N) $start" | awk '{print $1 - $2}')
  best_client=$(echo "$t $best_client" | awk '{print ($1 < $2) ? $1 : $2}')
  [ "$digest" = "$reference" ] || { echo "the digests differ: $digest $reference" >&2; exit 1; }
done
awk -v b="$bytes" -v o="$best_openssl" -v c="$best_client" 'BEGIN {
  printf "bytes   %d\nopenssl %.3f s  %.1f MB/s\nclient  %.3f s  %.1f MB/s\nratio client/openssl %.2f\n",
         b, o, b / o / 1e6, c, b / c / 1e6, o / c }'
