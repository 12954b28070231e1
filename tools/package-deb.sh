#!/usr/bin/env bash
# Builds the Linux packages into build-deb/: tovrahavlen_<version>_<arch>.deb
# (the client) and tovrahavlen-portal_<version>_<arch>.deb (the demo portal).
# Install with: sudo apt install ./build-deb/tovrahavlen_*.deb
#   TH_UPDATE_PUBLIC_KEY=<hex>[;<hex>] tools/package-deb.sh [build folder, default build-deb]
# A package is a release build: it pins the production update keys
# (docs/updates.md) and does not configure without them.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-deb}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTH_TESTS=OFF \
  -DTH_RELEASE=ON -DTH_UPDATE_PUBLIC_KEY="${TH_UPDATE_PUBLIC_KEY:-}" \
  -DCMAKE_INSTALL_PREFIX=/usr -DTH_PORTAL_PAGES_DIR=/usr/share/tovrahavlen/portal-pages >/dev/null
cmake --build "$build" --target tovrahavlen tovraportal
(cd "$build" && cpack)
ls "$build"/*.deb
