#!/usr/bin/env bash
# The install and uninstall runs of the program itself, with every host pointing
# at the demo portal: each sends its one report with the exact query fields,
# leaves the answer in the temp folder and ends by itself (no idle shortcut: only
# the report's completion closes it; the time-out is a bound, not a wait).
#   service-runs-check.sh PROGRAM                          the native build, headless
#   service-runs-check.sh --no-display PROGRAM             the native build, no display at all
#   service-runs-check.sh --wine WINE-RUN PREFIX PROGRAM   the Windows build under Wine
# (TH_PORTAL_DIR names the running portal.) Under Wine a normal start is checked
# too, up to the login page's request. Without a display the runs that show no
# window work all the same, and a normal start ends at once, saying why.
set -euo pipefail
fail() { echo "service runs: $*" >&2; exit 1; }
port=$(cat "$TH_PORTAL_DIR/port")
log="$TH_PORTAL_DIR/log.jsonl"

if [ "$1" = --wine ]; then
  wine_run="$2" prefix="$3" exe="$4"
  program=("$wine_run" "$prefix" "$exe")
  # The folders as the program sees them, asked of Wine itself.
  unix_folder() {
    local folder
    folder=$("$wine_run" "$prefix" cmd /c "echo %$1%" | tr -d '\r')
    "$wine_run" "$prefix" winepath -u "$folder" | tr -d '\r'
  }
  temp=$(unix_folder TEMP)
  ini="$(unix_folder APPDATA)/Velmora游戏/mrvl/Havlen.ini"
  mkdir -p "$temp" "$(dirname "$ini")"
  # The prefix's settings file is shared with the other tests: put it back.
  saved=$(mktemp)
  if [ -f "$ini" ]; then cp "$ini" "$saved"; else rm -f "$saved"; fi
  trap 'if [ -f "$saved" ]; then mv "$saved" "$ini"; else rm -f "$ini"; fi
        rm -f "$temp/InstallStat.tmp" "$temp/UninstallStat.tmp"' EXIT
else
  no_display=0
  if [ "$1" = --no-display ]; then no_display=1; shift; fi
  exe="$1"
  program=("$exe")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"
  if [ "$no_display" = 1 ]; then
    unset DISPLAY WAYLAND_DISPLAY TH_DISPLAY_DRIVER
  else
    export TH_DISPLAY_DRIVER=headless TH_HEADLESS_DUMP_DIR="$work/screens"
  fi
  temp="$TMPDIR"
  ini="$XDG_DATA_HOME/Velmora游戏/mrvl/Havlen.ini"
  mkdir -p "$temp" "$(dirname "$ini")"
fi

write_settings() {  # write_settings MARK
  {
    printf '[Hosts]\r\n'
    for key in Portal Login GameServer WeChat Download Stat UnionStat; do printf '%s=127.0.0.1:%s\r\n' "$key" "$port"; done
    printf '[Common]\r\nUID=%s\r\n' "$1"
    printf '[Install]\r\nInstallTime=2026-03-14 09:26:53\r\nGUID=0123456789ABCDEF0123456789ABCDEF\r\n'
  } >"$ini"
}

# The page engine's cookie file, as a normal start leaves it (a day-long
# cookie, and a line with an empty path, which reads as "/").
engine_cookies=$'# HTTP Cookie File\n#HttpOnly_127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tportal_session\tkept\tLax\n127.0.0.1\tFALSE\t\tFALSE\t4102444800\tno_path\tn1\tNone\n'

check_run() {
  local switch="$1" file="$2" fields="$3"
  local mark="svc${RANDOM}x$$"
  write_settings "$mark"
  local cookie_file="${XDG_DATA_HOME:-}/tovraport/cookies.txt"
  if [ -z "${wine_run:-}" ]; then
    mkdir -p "$(dirname "$cookie_file")"
    printf '%s' "$engine_cookies" >"$cookie_file"
  fi
  rm -f "$temp/$file"
  local status=0
  timeout 60 "${program[@]}" "$switch" || status=$?
  [ "$status" -eq 0 ] || fail "$switch did not end by itself (status $status)"
  local lines
  lines=$(grep -F "$mark" "$log" || true)
  [ "$(printf '%s\n' "$lines" | grep -c .)" -eq 1 ] || fail "$switch: expected one report, got: $lines"
  printf '%s\n' "$lines" | grep -q '"path":"/ps.gif"' || fail "$switch: not a /ps.gif report: $lines"
  local query
  query=$(printf '%s\n' "$lines" | grep -o '"raw_query":"[^"]*"' | sed 's/^"raw_query":"//; s/"$//')
  local expected="^id=2&gid=1042&e1=wd&e2=tovrahub&e3=$mark&e4=0123456789ABCDEF0123456789ABCDEF&e5=[0-9a-f]{32}&e6=[12]${fields}&e8=3000&e9=2026-03-14%2009:26:53&at="
  printf '%s\n' "$query" | grep -Eq "$expected" || fail "$switch: query $query does not match $expected"
  printf '%s\n' "$lines" | grep -q '"e9":"2026-03-14 09:26:53"' || fail "$switch: the portal read e9 otherwise: $lines"
  head -c 6 "$temp/$file" | grep -q GIF89a || fail "$switch: no answer in $temp/$file"
  if [ -z "${wine_run:-}" ]; then
    # A run that shows no page sends the cookies of the engine's file, and
    # leaves the file to the engine: the report's own cookie stays out of it.
    printf '%s\n' "$lines" | grep -q '"cookies":{"no_path":"n1","portal_session":"kept"}' ||
      fail "$switch: the report did not carry the engine's cookies: $lines"
    [ "$(cat "$cookie_file"; echo x)" = "${engine_cookies}x" ] ||
      fail "$switch: the engine's cookie file was written: $(cat "$cookie_file")"
  fi
  echo "$switch: $query"
}

# A normal start creates the background and login windows and only then runs
# its loop; the login window's browser asks the portal for the login page. Wine's
# browser cannot load pages here, so the run stops at that request: the program
# must have made it and still be running, and is then ended from outside.
check_normal_start() {
  local mark="svc${RANDOM}x$$"
  write_settings "$mark"
  timeout 60 "${program[@]}" &
  local client=$!
  # The log is followed until the request appears; it ends early if the program does.
  if ! timeout 30 grep -q -m1 -F "\"frm\":\"$mark\"" <(tail -n +1 -F --pid="$client" "$log" 2>/dev/null); then
    kill "$client" 2>/dev/null || true
    fail "normal start: no login page request (the program ended or hung before it)"
  fi
  kill -0 "$client" 2>/dev/null || fail "normal start: the program ended by itself"
  kill "$client"
  wait "$client" || true
  grep -F "\"frm\":\"$mark\"" "$log" | grep -q '"path":"/mrvl/wd/index.html"' ||
    fail "normal start: the login page was asked elsewhere"
  echo "normal start: windows created, login page requested"
}

# Where no display opens, a start that would show windows ends at once with a
# non-zero status and says what it needs; the show-desktop action shows none.
check_no_display() {
  local cases=(
    "|no display: neither DISPLAY nor WAYLAND_DISPLAY is set"
    "WAYLAND_DISPLAY=wayland-th-test|this Wayland session has no XWayland"
    "DISPLAY=:65000|cannot open the X display \":65000\""
  )
  local entry setting said status
  for entry in "${cases[@]}"; do
    setting="${entry%%|*}" said="${entry#*|}"
    write_settings "nd${RANDOM}x$$"
    status=0
    env ${setting:+"$setting"} timeout 60 "${program[@]}" 2>"$work/stderr" || status=$?
    [ "$status" -ne 0 ] && [ "$status" -ne 124 ] ||
      fail "no display (${setting:-nothing set}): status $status, expected a failure of its own"
    grep -qF "$said" "$work/stderr" ||
      fail "no display (${setting:-nothing set}): expected \"$said\" on stderr, got: $(cat "$work/stderr")"
  done
  timeout 60 "${program[@]}" /ShowDeskTop || fail "/ShowDeskTop without a display: status $?"
  echo "no display: normal starts end and say why; /ShowDeskTop runs"
}

check_run /setupsucc InstallStat.tmp ""
check_run /uninstallsucc UninstallStat.tmp "&e7=2"
if [ -n "${wine_run:-}" ]; then check_normal_start; fi
if [ "${no_display:-0}" = 1 ]; then check_no_display; fi
echo "service runs passed"
