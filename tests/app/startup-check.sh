#!/usr/bin/env bash
# The program itself, started as a user would: the switches are seen during static
# construction (a show-desktop start is not counted) and a settings file that
# exists is read then, not mistaken for another encoding.
set -euo pipefail
exe="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" TMPDIR="$work"
export TH_DISPLAY_DRIVER=headless TH_HEADLESS_DUMP_DIR="$work/screens" TH_HEADLESS_QUIT_WHEN_IDLE=1
ini="$XDG_DATA_HOME/Velmora游戏/mrvl/Havlen.ini"
mkdir -p "$(dirname "$ini")"
printf '[Common]\nRunCount=4\n' >"$ini"

timeout 60 "$exe" /ShowDeskTop
tr -d '\r' <"$ini" | grep -qx 'RunCount=4' || { echo "a show-desktop start changed the run count"; cat "$ini"; exit 1; }

timeout 60 "$exe" >"$work/windows.txt"
tr -d '\r' <"$ini" | grep -qx 'RunCount=5' || { echo "a normal start did not count from the stored 4"; cat "$ini"; exit 1; }
[ "$(grep -c 'class="TovraHavlen"' "$work/windows.txt")" -eq 2 ] || { echo "expected the skin and the login window"; cat "$work/windows.txt"; exit 1; }
echo "startup checks passed"
