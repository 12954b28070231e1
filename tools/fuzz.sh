#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while:
#   tools/fuzz.sh [seconds per target, default 600] [build folder, default build-fuzz]
# Each target starts from its committed seeds (fuzz/corpus/<target>); what it
# learns stays in <build folder>/corpus, a crashing input in <build folder>/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
build="${2:-build-fuzz}"
targets=(url_text_fuzz manifest_text_fuzz)

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${targets[@]}"

mkdir -p "$build/crashes"
for target in "${targets[@]}"; do
  seeds="fuzz/corpus/${target%_fuzz}"
  corpus="$build/corpus/${target%_fuzz}"
  mkdir -p "$corpus"
  echo "fuzz: $target for $seconds s"
  ASAN_OPTIONS=detect_leaks=1 "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$target-" "$corpus" "$seeds"
done
