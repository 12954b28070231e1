#!/usr/bin/env bash
# Builds the client if needed and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTH_TESTS=OFF >/dev/null
cmake --build build-run --target tovrahavlen
exec build-run/bin/tovrahavlen "$@"
