# What the installer's cycles under wine64 share; sourced by install-cycle.sh and
# self-update-cycle.sh, which set first:
#   run (wine-run.sh)  prefix (the Wine prefix)  bin (the twin's bin/ folder)
#   portal_script portal_binary (the demo portal and the script that starts it)
# Each cycle talks to a demo portal of its own, so the reports it looks for are
# the only ones in that portal's log.
user_dir="$prefix/drive_c/users/$(id -un)"
roaming="$user_dir/AppData/Roaming"
settings="$roaming/Velmora游戏/mrvl"
ini="$settings/Havlen.ini"
install="$roaming/Velmora游戏/Morvale"
start_menu="$roaming/Microsoft/Windows/Start Menu/Programs"
start_link="$start_menu/Morvale.lnk"
desk_link="$user_dir/Desktop/Morvale.lnk"
temp="$user_dir/AppData/Local/Temp"
settings_key='HKCU\Software\Velmora\Morvale'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvale'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
emulation_key='HKCU\Software\Microsoft\Internet Explorer\Main\FeatureControl\FEATURE_BROWSER_EMULATION'
work=$(mktemp -d)
log="$work/portal/log.jsonl"
mark="cyc${RANDOM}x$$"
failures=0

check() {  # check DESCRIPTION COMMAND...
  if ! "${@:2}"; then echo "${0##*/}: FAILED: $1" >&2; failures=$((failures + 1)); fi
}
absent() { [ ! -e "$1" ]; }
has_key() { "$run" "$prefix" reg query "$1" >/dev/null 2>&1; }
no_key() { ! has_key "$1"; }
no_run_value() { ! "$run" "$prefix" reg query "$run_key" /v Morvale >/dev/null 2>&1; }
no_emulation_value() { [ -z "$(reg_value "$emulation_key" TovraHavlen.exe)" ]; }
# With the build's throw-away certificate in TH_SIGN_CA, a file's signature verifies.
signed() { osslsigncode verify -CAfile "$TH_SIGN_CA" -in "$1" >/dev/null 2>&1; }
# The value of a registry value, as reg prints it.
reg_value() { "$run" "$prefix" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { print $3 }'; }
# A Windows path of the prefix's drive Z: for a Unix path.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
# Files in the install folder, by name.
installed_files() { (cd "$install" && ls -A) 2>/dev/null | tr '\n' ' '; }
# An INI file's text as UTF-8 lines: the client writes a file it creates as
# UTF-16 with a byte-order mark, and keeps the encoding of one it finds.
ini_text() {
  if [ "$(head -c 2 "$1" 2>/dev/null | od -An -tx1 | tr -d ' ')" = fffe ]; then
    iconv -f UTF-16 -t UTF-8 "$1"
  else
    cat "$1" 2>/dev/null
  fi | tr -d '\r'
}
# A value of the settings file.
ini_value() { ini_text "$ini" | sed -n "s/^$1=//p" | head -n 1; }
# Waits until no client runs (with "close": asks them to close first).
clients_gone() { "$run" "$prefix" "$bin/th_client_wait.exe" "$1" >/dev/null; }
path_gone() { "$run" "$prefix" "$bin/th_path_gone.exe" "$(windows_path "$1")" >/dev/null; }

# Waits, up to 30 s, until the file $1 has $3 lines (default 1) matching the
# extended regular expression $2. The file is followed as it grows (or appears),
# not looked at by the clock.
wait_file_line() {
  local fifo="$work/follow" wanted="${3:-1}" seen
  mkfifo "$fifo"
  tail -n +1 -F "$1" >"$fifo" 2>/dev/null &
  local tailer=$!
  seen=$(timeout 30 grep -c -m"$wanted" -E -- "$2" <"$fifo")
  kill "$tailer" 2>/dev/null
  wait "$tailer" 2>/dev/null
  rm -f "$fifo"
  [ "${seen:-0}" -eq "$wanted" ]
}
# The same for the portal's log.
wait_log() { wait_file_line "$log" "$@"; }

# The statistics reports of this cycle's player whose last field is at=$1.
reports() { grep -F "\"e3\":\"$mark\"" "$log" | grep -F '"path":"/ps.gif"' | grep -F "\"at\":\"$1\"" || true; }

# The report at=$1 arrived, with exactly the query the client's settings give:
# this install's GUID and install time; $2 are the fields between e6 and e8.
report_query_exact() {
  local line query expected time
  line=$(reports "$1" | tail -n 1)
  query=$(printf '%s\n' "$line" | grep -o '"raw_query":"[^"]*"' | sed 's/^"raw_query":"//; s/"$//')
  time=$(ini_value InstallTime)
  expected="^id=2&gid=1042&e1=wd&e2=tovrahub&e3=$mark&e4=$(ini_value GUID)&e5=[0-9a-f]{32}&e6=[12]$2&e8=3000&e9=${time// /%20}&at=$1\$"
  if [ -z "$(ini_value GUID)" ] || ! printf '%s\n' "$query" | grep -Eq "$expected"; then
    echo "${0##*/}: report query '$query' is not '$expected'" >&2
    return 1
  fi
}
report_count_is() { [ "$(reports "$1" | grep -c .)" -eq "$2" ]; }

# Starts this cycle's portal (more options go to it) and points every host of the
# client at it; the prefix's own settings file is put back at the end.
start_portal() {
  "$portal_script" start "$portal_binary" "$work/portal" "$@" >/dev/null || exit 1
  mkdir -p "$settings"
  if [ -f "$ini" ]; then cp "$ini" "$work/settings-before"; fi
  {
    printf '[Hosts]\r\n'
    for host in Portal Login GameServer WeChat Download Stat UnionStat; do
      printf '%s=127.0.0.1:%s\r\n' "$host" "$(cat "$work/portal/port")"
    done
    printf '[Common]\r\nUID=%s\r\n' "$mark"
  } >"$ini"
}

finish() {
  "$portal_script" stop "$work/portal"
  if [ -f "$work/settings-before" ]; then cp "$work/settings-before" "$ini"; else rm -f "$ini"; fi
  rm -rf "$work" "$settings/Upgrade"
  rm -f "$temp/InstallStat.tmp" "$temp/UninstallStat.tmp" "$temp/ActiveStat.tmp"
}
trap finish EXIT

# Nothing of the program is left, and the player's settings are.
check_removed() {
  check "install folder removed" path_gone "$install"
  check "Start-menu shortcut removed" absent "$start_link"
  check "desktop shortcut removed" absent "$desk_link"
  check "registry entries removed" no_key "$settings_key"
  check "removal entry removed" no_key "$uninstall_key"
  check "start with Windows removed" no_run_value
  check "document mode value removed" no_emulation_value
  check "settings kept" test -f "$ini"
}
