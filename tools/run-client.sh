#!/usr/bin/env bash
# Builds the client if needed and runs it against the bundled demo portal, in a
# throw-away data folder (the user's own settings are never touched).
#
# The Linux edition draws through its headless display driver for now: the run
# prints the windows the client created, saves their pictures as PNG into
# out/screens/ and ends once the client is idle.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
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
build-run/bin/tovraportal --port 0 --log "$work/portal.log" >"$work/port" &
portal_pid=$!
read -r -t 10 port <"$work/port" || { echo "run-client: the demo portal did not start" >&2; exit 1; }
host="127.0.0.1:$port"

# Every host of the client points at the portal, in a data folder of its own.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" TMPDIR="$work"
settings_dir="$XDG_DATA_HOME/Velmora游戏/mrvl"
mkdir -p "$settings_dir"
{
  echo "[Hosts]"
  for key in Portal Login GameServer WeChat Download Stat UnionStat; do echo "$key=$host"; done
} >"$settings_dir/Havlen.ini"

screens="$root/out/screens"
rm -rf "$screens" && mkdir -p "$screens"
export TH_DISPLAY_DRIVER=headless TH_HEADLESS_DUMP_DIR="$screens" TH_HEADLESS_QUIT_WHEN_IDLE=1
echo "run-client: demo portal at http://$host, data folder $XDG_DATA_HOME"
build-run/bin/tovrahavlen "$@"
echo "run-client: screenshots in $screens:"
ls "$screens"
