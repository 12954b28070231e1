#!/usr/bin/env bash
# The install and uninstall runs of the program itself, with every host pointing
# at the demo portal: each sends its one report with the exact query fields,
# leaves the answer in the temp folder and ends by itself (no idle shortcut: only
# the report's completion closes it; the time-out is a bound, not a wait).
#   service-runs-check.sh PROGRAM     (TH_PORTAL_DIR names the running portal)
set -euo pipefail
exe="$1"
port=$(cat "$TH_PORTAL_DIR/port")
log="$TH_PORTAL_DIR/log.jsonl"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"
export TH_DISPLAY_DRIVER=headless TH_HEADLESS_DUMP_DIR="$work/screens"
mkdir -p "$TMPDIR"
ini="$XDG_DATA_HOME/Velmora游戏/mrvl/Havlen.ini"
mkdir -p "$(dirname "$ini")"

fail() { echo "service runs: $*" >&2; exit 1; }

check_run() {
  local switch="$1" file="$2" fields="$3"
  local mark="svc${RANDOM}x$$"
  {
    printf '[Hosts]\r\n'
    for key in Portal Login GameServer WeChat Download Stat UnionStat; do printf '%s=127.0.0.1:%s\r\n' "$key" "$port"; done
    printf '[Common]\r\nUID=%s\r\n' "$mark"
    printf '[Install]\r\nInstallTime=2026-03-14 09:26:53\r\nGUID=0123456789ABCDEF0123456789ABCDEF\r\n'
  } >"$ini"
  rm -f "$TMPDIR/$file"
  timeout 60 "$exe" "$switch" || fail "$switch did not end by itself (status $?)"
  local lines
  lines=$(grep -F "$mark" "$log" || true)
  [ "$(printf '%s\n' "$lines" | grep -c .)" -eq 1 ] || fail "$switch: expected one report, got: $lines"
  printf '%s\n' "$lines" | grep -q '"path":"/ps.gif"' || fail "$switch: not a /ps.gif report: $lines"
  local query
  query=$(printf '%s\n' "$lines" | grep -o '"raw_query":"[^"]*"' | sed 's/^"raw_query":"//; s/"$//')
  local expected="^id=2&gid=1042&e1=wd&e2=tovrahub&e3=$mark&e4=0123456789ABCDEF0123456789ABCDEF&e5=[0-9a-f]{32}&e6=[12]${fields}&e8=3000&e9=2026-03-14%2009:26:53&at="
  printf '%s\n' "$query" | grep -Eq "$expected" || fail "$switch: query $query does not match $expected"
  printf '%s\n' "$lines" | grep -q '"e9":"2026-03-14 09:26:53"' || fail "$switch: the portal read e9 otherwise: $lines"
  head -c 6 "$TMPDIR/$file" | grep -q GIF89a || fail "$switch: no answer in $TMPDIR/$file"
  echo "$switch: $query"
}

check_run /setupsucc InstallStat.tmp ""
check_run /uninstallsucc UninstallStat.tmp "&e7=2"
echo "service runs passed"
