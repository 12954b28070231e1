#!/usr/bin/env bash
# Throughput of MD5 or SHA-256 over a 100 MB file: the client's digest functions
# (bench_digest) against `openssl dgst` on the same file, both timed from outside
# (process start included), best of ROUNDS each, alternating so both see the same
# machine load. The two digests must agree.
#   bench/digest-throughput.sh BUILD_DIR md5|sha256 [MEGABYTES [ROUNDS]]
# (BUILD_DIR built with -DTH_BENCH=ON)
set -euo pipefail
build="$1"
algorithm="$2"
megabytes="${3:-100}"
rounds="${4:-7}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
head -c "$((megabytes * 1000 * 1000))" /dev/urandom >"$work/data.bin"
bytes=$(stat -c %s "$work/data.bin")

best_openssl=999999 best_client=999999
for _ in $(seq "$rounds"); do
  start=$(date +%s.%N)
  reference=$(openssl dgst "-$algorithm" -r "$work/data.bin" | cut -d' ' -f1)
  t=$(echo "$(date +%s.%N) $start" | awk '{print $1 - $2}')
  best_openssl=$(echo "$t $best_openssl" | awk '{print ($1 < $2) ? $1 : $2}')
  start=$(date +%s.%N)
  digest=$("$build/bin/bench_digest" "$algorithm" "$work/data.bin")
  t=$(echo "$(date +%s.%N) $start" | awk '{print $1 - $2}')
  best_client=$(echo "$t $best_client" | awk '{print ($1 < $2) ? $1 : $2}')
  [ "$digest" = "$reference" ] || { echo "the digests differ: $digest $reference" >&2; exit 1; }
done
awk -v a="$algorithm" -v b="$bytes" -v o="$best_openssl" -v c="$best_client" 'BEGIN {
  printf "%s over %d bytes\nopenssl %.3f s  %.1f MB/s\nclient  %.3f s  %.1f MB/s\nratio client/openssl %.2f\n",
         a, b, o, b / o / 1e6, c, b / c / 1e6, o / c }'
