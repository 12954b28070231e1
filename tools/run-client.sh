#!/usr/bin/env bash
# Builds the client if needed and runs it against the bundled demo portal, in a
# throw-away data folder (the user's own settings are never touched).
#
#   tools/run-client.sh [--screens DIR] [client arguments...]
#
# On a desktop (DISPLAY set) the client shows its real windows, pages in
# WebKitGTK, until you close it. Without a display it runs on an Xvfb display
# of its own with a compositing manager, saves a screenshot of the login
# screen into out/screens/ (or DIR) and ends.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
screens="$root/out/screens"
if [ "${1:-}" = "--screens" ]; then screens=$(realpath -m "$2"); shift 2; fi

if [ -z "${DISPLAY:-}" ] && ! command -v Xvfb >/dev/null; then
  echo "run-client: there is no display (DISPLAY is not set) and Xvfb is not installed;" >&2
  echo "run-client: run tools/setup.sh to install it, or run on a desktop" >&2
  exit 1
fi

tools/setup.sh >/dev/null
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTH_TESTS=OFF >/dev/null
cmake --build build-run --target tovrahavlen tovraportal

work=$(mktemp -d)
portal_pid=""
cleanup() {
  [ -n "$portal_pid" ] && kill "$portal_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The demo portal on a free loopback port.
mkfifo "$work/port"
# It offers no newer version than this build's, so the run starts at the login screen.
build-run/bin/tovraportal --port 0 --log "$work/portal.log" --current-version 3.0.0.0 >"$work/port" &
portal_pid=$!
read -r -t 10 port <"$work/port" || { echo "run-client: the demo portal did not start" >&2; exit 1; }
# "localhost" rather than 127.0.0.1: the client refuses pop-ups of pages on 127.0.0.1.
host="localhost:$port"

# Every host of the client points at the portal, in a data folder of its own.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export TMPDIR="$work"
settings_dir="$XDG_DATA_HOME/Velmora游戏/mrvl"
mkdir -p "$settings_dir"
{
  echo "[Hosts]"
  for key in Portal Login GameServer WeChat Download Stat UnionStat; do echo "$key=$host"; done
} >"$settings_dir/Havlen.ini"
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
