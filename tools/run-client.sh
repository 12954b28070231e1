#!/usr/bin/env bash
# Builds the client if needed and runs it against the bundled demo portal, in a
# throw-away data folder (the user's own settings are never touched).
#
#   tools/run-client.sh [--screens DIR] [client arguments...]
#
# On a desktop (DISPLAY set) the client shows its real windows, pages in
# WebKitGTK, until you close it. Without a display it runs on an Xvfb display
# of its own with a compositing manager, saves a screenshot of the login
# screen into out/screens/ (or DIR) and ends. A fresh machine gets the packages
# the run needs first (tools/setup.sh --run).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
screens="$root/out/screens"
if [ "${1:-}" = "--screens" ]; then screens=$(realpath -m "$2"); shift 2; fi

# Only what the Linux client needs (Xvfb included, for machines without a display).
tools/setup.sh --run >/dev/null
# The demo portal signs its version file with the demo key this build pins.
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTH_TESTS=OFF \
  -DTH_UPDATE_DEMO_KEY=ON >/dev/null
cmake --build build-run --target tovrahavlen tovraportal

work=$(mktemp -d)
portal_pid=""
cleanup() {
  [ -n "$portal_pid" ] && kill "$portal_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source tools/portal-session.sh
start_portal_session build-run/bin/tovraportal "$work"
echo "run-client: demo portal at http://$host, data folder $XDG_DATA_HOME"

if [ -n "${DISPLAY:-}" ]; then
  TH_DISPLAY_DRIVER=gtk build-run/bin/tovrahavlen "$@"
  exit $?
fi

mkdir -p "$screens"
export TH_CYCLE_CLIENT="$root/build-run/bin/tovrahavlen" TH_CYCLE_LOG="$work/portal.log"
export TH_CYCLE_SCREENS="$screens"
tools/with-xvfb.sh --composite tools/client-screens.sh "$@"
echo "run-client: screenshots in $screens:"
ls "$screens"
