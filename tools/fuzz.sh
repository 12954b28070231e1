#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while, as many at once as
# the machine has cores (TH_FUZZ_JOBS sets another number):
#   tools/fuzz.sh [seconds per target, default 600] [build folder, default build-fuzz] [target...]
# Without targets, every fuzz/*_fuzz.cpp runs. Each target starts from its committed
# seeds (fuzz/corpus/<name>); what it learns stays in <build folder>/corpus/<name>, a
# crashing input in <build folder>/crashes. Statistics of each run end its log,
# <build folder>/logs/<target>.log; a summary line per target goes to the output.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
build="${2:-build-fuzz}"
shift $(( $# < 2 ? $# : 2 ))
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${targets[@]}"

mkdir -p "$build/crashes" "$build/logs"
jobs="${TH_FUZZ_JOBS:-$(nproc)}"

# Runs one target; its summary lines go to the output when it ends.
fuzz_one() {
  local target="$1"
  local name="${target%_fuzz}"
  local corpus="$build/corpus/$name"
  local log="$build/logs/$target.log"
  mkdir -p "$corpus"
  if ! ASAN_OPTIONS=detect_leaks=1 "$build/bin/$target" -max_total_time="$seconds" \
      -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" "$corpus" \
      "fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz: $target FAILED (input in $build/crashes/, log $log)" >&2
    return 1
  fi
  # The last status line: runs, coverage, features, corpus, executions per second.
  {
    grep -E '^#[0-9]+' "$log" | tail -n 1 | sed "s/^/  $target: /"
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$log" | sed "s/^/  $target: /"
  }
}

failed=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  echo "fuzz: $target for $seconds s"
  fuzz_one "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
