#!/usr/bin/env bash
# Installs what is missing, checks the sources' format, builds every lane and runs
# every test. Each build lane is a preset of CMakePresets.json (`cmake --preset
# NAME` builds one by hand):
#   linux  build/       Linux, ASan + UBSan, all unit and end-to-end tests
#   tsan   build-tsan/  Linux, ThreadSanitizer, the tests whose work crosses threads
#   fuzz   build-fuzz/  Linux, clang libFuzzer, every fuzz target for 10 s
#   packages build-deb/ Linux .deb packages, checked by lintian (no preset)
#   win32  build-win/   Windows 32-bit, the product (checked, cannot run here)
#   win64  build-win64/ Windows 64-bit twin, unit tests under wine64
set -euo pipefail
cd "$(dirname "$0")/.."
# The tests compare Chinese paths and texts; they must not depend on the caller's locale.
export LC_ALL=C.UTF-8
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

# Configures, builds and tests one preset; more arguments go to the configure step.
preset() {
  local name="$1"; shift
  cmake --preset "$name" "$@" >/dev/null || return 1
  cmake --build --preset "$name" || return 1
  ctest --preset "$name"
}

# An update public key made for this run and thrown away (128 hexadecimal digits):
# for builds that are checked, never shipped, and must not pin the demo key.
throwaway_update_key() {
  openssl ecparam -name prime256v1 -genkey -noout | openssl ec -pubout -outform DER 2>/dev/null |
    tail -c 64 | od -An -v -tx1 | tr -d ' \n'
}

# The tracked sources are as clang-format (.clang-format) writes them.
format() {
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
}

# Only the fuzz targets are built; each runs for a short slice from its seeds.
# Longer runs: tools/fuzz.sh SECONDS.
fuzz() {
  tools/fuzz.sh 10 build-fuzz
}

# The .deb packages of a plain release build, and lintian over them. A release
# build pins production update keys; this one pins a key made for the run and
# thrown away, as these packages are checked, never shipped.
packages() {
  TH_UPDATE_PUBLIC_KEY="$(throwaway_update_key)" tools/package-deb.sh --lint build-deb
}

# The product's preset refuses to configure without production keys; this build is
# checked, never shipped, so a thrown-away key stands in for them.
win32() {
  preset win32 -DTH_UPDATE_PUBLIC_KEY="$(throwaway_update_key)"
}

win64() {
  if [ ! -x /usr/lib/wine/wine64 ]; then
    # CI installs Wine through the setup script: a missing Wine there is a failure.
    if [ -n "${CI:-}" ]; then echo "wine64 is missing" >&2; return 1; fi
    summary+=("Windows x86_64 twin: SKIPPED, wine64 is not installed (run tools/setup.sh)")
    return 0
  fi
  preset win64
}

lane "Source format" format
lane "Linux (ASan+UBSan)" preset linux
# The tests whose work crosses threads under ThreadSanitizer (the worker pool, the
# usage reports, the self-update): only their targets are built.
lane "Linux threads (TSan)" preset tsan
lane "Linux fuzzing (10 s per target)" fuzz
lane "Linux packages (lintian)" packages
lane "Windows i686 product" win32
lane "Windows x86_64 twin under wine64" win64

echo
echo "=== summary"
printf '  %s\n' "${summary[@]}"
echo "  all lanes passed in $(( $(date +%s) - start )) s"
