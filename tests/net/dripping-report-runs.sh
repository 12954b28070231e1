#!/usr/bin/env bash
# The install and uninstall runs of the program itself against a statistics
# server that answers one byte every two seconds: never silent long enough for
# a stall time-out, and its 43-byte answer would take well over a minute. The
# installer waits for these runs, so each must end by itself within 60 s of its
# start, having sent its report, and leave no half answer in the temp folder.
#   dripping-report-runs.sh PROGRAM PORTAL
set -euo pipefail
exe="$1" portal_exe="$2"
bound=60
fail() { echo "dripping reports: $*" >&2; exit 1; }

work=$(mktemp -d)
portal_pid=""
finish() {
  [ -z "$portal_pid" ] || kill "$portal_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' TERM INT

mkfifo "$work/port"
"$portal_exe" --port 0 --log "$work/portal.log" --drip-reports 2000 >"$work/port" &
portal_pid=$!
read -r -t 20 port <"$work/port" || fail "the demo portal did not start"

export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"
export TH_DISPLAY_DRIVER=headless TH_HEADLESS_DUMP_DIR="$work/screens"
ini="$XDG_DATA_HOME/Velmora游戏/mrvl/Havlen.ini"
mkdir -p "$TMPDIR" "$(dirname "$ini")"
{
  printf '[Hosts]\r\n'
  for key in Portal Login GameServer WeChat Download Stat UnionStat; do
    printf '%s=127.0.0.1:%s\r\n' "$key" "$port"
  done
} >"$ini"

check_run() {
  local switch="$1" file="$2"
  local before started status=0 took
  before=$(grep -c -F '"path":"/ps.gif"' "$work/portal.log" || true)
  started=$SECONDS
  # The outer limit only keeps a broken client from hanging the test run.
  timeout $((bound * 3)) "$exe" "$switch" || status=$?
  took=$((SECONDS - started))
  [ "$status" -ne 124 ] || fail "$switch still ran after $((bound * 3)) s"
  [ "$status" -eq 0 ] || fail "$switch ended with status $status"
  [ "$took" -le "$bound" ] || fail "$switch took $took s, more than $bound s"
  [ "$(grep -c -F '"path":"/ps.gif"' "$work/portal.log")" -eq $((before + 1)) ] ||
    fail "$switch did not send its one report"
  [ ! -e "$TMPDIR/$file" ] || fail "$switch left a half answer in $TMPDIR/$file"
  echo "$switch: ended in $took s with its report sent"
}

check_run /setupsucc InstallStat.tmp
check_run /uninstallsucc UninstallStat.tmp
echo "dripping reports passed"
