#!/usr/bin/env bash
# Start-up benchmark of the Linux desktop client: time from process start to the
# login page's document-complete, and memory (PSS of the program and its WebKit
# helpers) at that moment, against bench_startup_baseline, a minimal GTK3 +
# WebKitGTK program loading the same page. Both run against the demo portal on
# loopback, on an Xvfb display of their own with a compositing manager (as on a
# desktop), alternating, each run in a fresh data folder.
#
#   bench/startup/run.sh [--runs N] [--warmup N] [--build DIR] [--earlier PROGRAM]
#                        [--idle SECONDS] [--settle SECONDS]
#
# --runs     counted runs of each program (10); --runs 1 --warmup 0 is a smoke run
# --warmup   uncounted runs of each first (1)
# --build    the build folder (build-startup): Release, not sanitized, benchmarks on
# --earlier  an earlier build of the client, measured in the same turns (before/after)
# --idle     then count each program's wake-ups a second over SECONDS at the login page,
#            and the client's again once it has logged in and shows the game
# --settle   seconds to wait before each idle count (3)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build="$root/build-startup"
measure_args=()
while [ $# -gt 0 ]; do
  case "$1" in
  --runs | --warmup | --idle | --settle) measure_args+=("$1" "$2"); shift 2 ;;
  --earlier) measure_args+=(--earlier "$(realpath "$2")"); shift 2 ;;
  --build) build=$(realpath -m "$2"); shift 2 ;;
  *) echo "usage: $0 [--runs N] [--warmup N] [--build DIR] [--earlier PROGRAM] [--idle SECONDS] [--settle SECONDS]" >&2; exit 2 ;;
  esac
done

launchers=()
if command -v ccache >/dev/null; then
  launchers=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTH_SANITIZE=OFF -DTH_TESTS=OFF \
  -DTH_BENCH=ON -DTH_UPDATE_DEMO_KEY=ON "${launchers[@]}" >/dev/null
cmake --build "$build" --target tovrahavlen tovraportal bench_startup_baseline

work=$(mktemp -d)
trap 'tests/support/portal-fixture.sh stop "$work/portal"; rm -rf "$work"' EXIT
# The demo portal offers no newer version than this build's, so the client stays
# at its login screen.
tests/support/portal-fixture.sh start "$build/bin/tovraportal" "$work/portal" \
  --current-version 3.0.0.0 >/dev/null

tools/with-xvfb.sh --composite python3 bench/startup/measure.py \
  --client "$build/bin/tovrahavlen" --baseline "$build/bin/bench_startup_baseline" \
  --host "localhost:$(cat "$work/portal/port")" --portal-log "$work/portal/log.jsonl" \
  "${measure_args[@]}"
