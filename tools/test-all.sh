#!/usr/bin/env bash
# Installs what is missing, builds every lane and runs every test:
#   build/      Linux, ASan + UBSan, all unit and end-to-end tests
#   build-tsan/ Linux, ThreadSanitizer, the worker pool's tests
#   build-fuzz/ Linux, clang libFuzzer, the address-text fuzz target for 60 s
#   build-win/  Windows 32-bit, the product (checked, cannot run here)
#   build-win64 Windows 64-bit twin, unit tests under wine64
set -euo pipefail
cd "$(dirname "$0")/.."
# The tests compare Chinese paths and texts; they must not depend on the caller's locale.
export LC_ALL=C.UTF-8
root=$(pwd)
start=$(date +%s)

tools/setup.sh

summary=()
lane() {
  local name="$1"; shift
  local t0
  t0=$(date +%s)
  echo "=== $name"
  if ! "$@"; then
    echo "=== FAILED: $name" >&2
    exit 1
  fi
  summary+=("$name: done in $(( $(date +%s) - t0 )) s")
}

linux() {
  cmake -S . -B build -G Ninja -DTH_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || return 1
  cmake --build build || return 1
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build --output-on-failure -j2
}

# The worker pool's tests under ThreadSanitizer: only their targets are built.
tsan() {
  cmake -S . -B build-tsan -G Ninja -DTH_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || return 1
  cmake --build build-tsan --target net_tests download_pool_tests tovraportal || return 1
  TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -L tsan
}

# Only the fuzz target is built; longer runs: tools/fuzz.sh SECONDS.
fuzz() {
  tools/fuzz.sh 60 build-fuzz
}

win32() {
  # Signed with a throw-away certificate made in the build folder, then verified.
  cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DTH_THROWAWAY_SIGNING=ON >/dev/null || return 1
  cmake --build build-win || return 1
  ctest --test-dir build-win --output-on-failure
}

win64() {
  if [ ! -x /usr/lib/wine/wine64 ]; then
    # CI installs Wine through the setup script: a missing Wine there is a failure.
    if [ -n "${CI:-}" ]; then echo "wine64 is missing" >&2; return 1; fi
    summary+=("Windows x86_64 twin: SKIPPED, wine64 is not installed (run tools/setup.sh)")
    return 0
  fi
  cmake -S . -B build-win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DTH_THROWAWAY_SIGNING=ON >/dev/null || return 1
  cmake --build build-win64 || return 1
  ctest --test-dir build-win64 --output-on-failure -j2
}

lane "Linux (ASan+UBSan)" linux
lane "Linux worker pool (TSan)" tsan
lane "Linux address-text fuzzing (60 s)" fuzz
lane "Windows i686 product" win32
lane "Windows x86_64 twin under wine64" win64

echo
echo "=== summary"
printf '  %s\n' "${summary[@]}"
echo "  all lanes passed in $(( $(date +%s) - start )) s"
