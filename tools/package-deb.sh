#!/usr/bin/env bash
# Builds the Linux packages into build-deb/: tovrahavlen_<version>_<arch>.deb
# (the client) and tovrahavlen-portal_<version>_<arch>.deb (the demo portal).
# Install with: sudo apt install ./build-deb/tovrahavlen_*.deb
#   TH_UPDATE_PUBLIC_KEY=<hex>[;<hex>] tools/package-deb.sh [--lint] [build folder, default build-deb]
# A package is a release build: it pins the production update keys
# (docs/updates.md) and does not configure without them.
# --lint then checks both packages with lintian and fails on any error (they
# give no warning either).
set -euo pipefail
cd "$(dirname "$0")/.."
lint=0
if [ "${1:-}" = "--lint" ]; then lint=1; shift; fi
build="${1:-build-deb}"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTH_TESTS=OFF "${launcher[@]}" \
  -DTH_RELEASE=ON -DTH_UPDATE_PUBLIC_KEY="${TH_UPDATE_PUBLIC_KEY:-}" \
  -DCMAKE_INSTALL_PREFIX=/usr -DTH_PORTAL_PAGES_DIR=/usr/share/tovrahavlen/portal-pages >/dev/null
cmake --build "$build" --target tovrahavlen tovraportal th_man_client th_man_portal th_changelog
rm -f "$build"/*.deb
(cd "$build" && cpack >/dev/null)
ls "$build"/*.deb
[ "$lint" -eq 1 ] || exit 0

lintian --fail-on error --tag-display-limit 0 "$build"/*.deb
# lintian reads the metainfo file only in part; the AppStream tool checks all of it.
appstreamcli validate --no-net packaging/com.velmora.tovrahavlen.metainfo.xml
