#!/usr/bin/env bash
# Throughput of a 100 MB download from the demo portal on loopback: the worker
# pool (bench_download) against the curl command line, in the same run, best of
# ROUNDS each, alternating so both see the same machine load (on a shared machine
# single runs vary several-fold; the best run is the one least disturbed).
#   bench/download-throughput.sh BUILD_DIR [SIZE [ROUNDS]]   (BUILD_DIR built with -DTH_BENCH=ON)
set -euo pipefail
build="$1"
size="${2:-100M}"
rounds="${3:-7}"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap '"$root/tests/support/portal-fixture.sh" stop "$work/portal"; rm -rf "$work"' EXIT

"$root/tests/support/portal-fixture.sh" start "$build/bin/tovraportal" "$work/portal" >/dev/null
url="http://127.0.0.1:$(cat "$work/portal/port")/big/$size"
bytes=$(curl -sI "$url" | tr -d '\r' | awk 'tolower($1)=="content-length:" {print $2}')

best_curl=999999 best_pool=999999
for _ in $(seq "$rounds"); do
  t=$(curl -s --noproxy '*' -o "$work/curl.bin" -w '%{time_total}' "$url")
  best_curl=$(echo "$t $best_curl" | awk '{print ($1 < $2) ? $1 : $2}')
  t=$("$build/bin/bench_download" "$url" "Z:${work//\//\\}\\pool.bin" "${url%/*}/1")
  best_pool=$(echo "$t $best_pool" | awk '{print ($1 < $2) ? $1 : $2}')
  cmp -s "$work/curl.bin" "$work/pool.bin" || { echo "the two downloads differ" >&2; exit 1; }
done
awk -v b="$bytes" -v c="$best_curl" -v p="$best_pool" 'BEGIN {
  printf "bytes %d\ncurl  %.3f s  %.1f MB/s\npool  %.3f s  %.1f MB/s\nratio pool/curl %.2f\n",
         b, c, b / c / 1e6, p, b / p / 1e6, c / p }'
