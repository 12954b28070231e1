#!/usr/bin/env bash
# Throughput of a 100 MB download from the demo portal on loopback: the worker
# pool (bench_download) against the curl command line, in the same run, ROUNDS
# each. Every run writes a fresh file after the previous run's bytes reached the
# disk (sync), so neither pays for the other's write-back or truncation, and the
# two take turns going first. It prints the medians and the best runs.
#   bench/download-throughput.sh BUILD_DIR [SIZE [ROUNDS [POOL_PROGRAM]]]
# BUILD_DIR is built with -DTH_BENCH=ON; POOL_PROGRAM (default its bench_download)
# lets a second build's pool be timed against the same server.
set -euo pipefail
build="$1"
size="${2:-100M}"
rounds="${3:-11}"
pool="${4:-$build/bin/bench_download}"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap '"$root/tests/support/portal-fixture.sh" stop "$work/portal"; rm -rf "$work"' EXIT

"$root/tests/support/portal-fixture.sh" start "$build/bin/tovraportal" "$work/portal" >/dev/null
url="http://127.0.0.1:$(cat "$work/portal/port")/big/$size"
bytes=$(curl -sI "$url" | tr -d '\r' | awk 'tolower($1)=="content-length:" {print $2}')

run_curl() {
  rm -f "$work/curl.bin"
  sync
  curl -s --noproxy '*' -o "$work/curl.bin" -w '%{time_total}\n' "$url" >>"$work/curl.times"
}
run_pool() {
  rm -f "$work/pool.bin" "$work/pool.bin.warmup"
  sync
  "$pool" "$url" "Z:${work//\//\\}\\pool.bin" "${url%/*}/1" >>"$work/pool.times"
}
for round in $(seq "$rounds"); do
  if [ $((round % 2)) = 1 ]; then run_curl; run_pool; else run_pool; run_curl; fi
  cmp -s "$work/curl.bin" "$work/pool.bin" || { echo "the two downloads differ" >&2; exit 1; }
done
median() { sort -n "$1" | awk '{ t[NR] = $1 } END { print (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'; }
best() { sort -n "$1" | head -1; }
awk -v b="$bytes" -v cm="$(median "$work/curl.times")" -v pm="$(median "$work/pool.times")" \
    -v cb="$(best "$work/curl.times")" -v pb="$(best "$work/pool.times")" -v n="$rounds" 'BEGIN {
  printf "bytes %d, %d rounds\n", b, n
  printf "curl  median %.3f s (%.1f MB/s), best %.3f s\n", cm, b / cm / 1e6, cb
  printf "pool  median %.3f s (%.1f MB/s), best %.3f s\n", pm, b / pm / 1e6, pb
  printf "ratio pool/curl: median %.2f, best %.2f\n", cm / pm, cb / pb }'
