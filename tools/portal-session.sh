# Sourced by scripts that run the client against the bundled demo portal.
# start_portal_session PORTAL WORK [OPTION...]: starts the demo portal on a free loopback port,
# logging its requests to WORK/portal.log, and points every host of the client at
# it in a throw-away data folder under WORK (the user's own settings are never
# touched). Sets portal_pid and host ("localhost:PORT") and exports the folders.
start_portal_session() {
  local portal_exe="$1" work="$2" port key
  shift 2
  mkfifo "$work/port"
  # It offers no newer version than the client's, so a run starts at the login screen.
  "$portal_exe" --port 0 --log "$work/portal.log" --current-version 3.0.0.0 "$@" >"$work/port" &
  portal_pid=$!
  if ! read -r -t 20 port <"$work/port"; then
    echo "portal-session: the demo portal did not start" >&2
    return 1
  fi
  # A portal on this machine: its pages may open pop-ups of their own host.
  host="localhost:$port"
  export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
  export TMPDIR="$work"
  local settings_dir="$XDG_DATA_HOME/Velmora游戏/mrvl"
  mkdir -p "$settings_dir"
  {
    echo "[Hosts]"
    for key in Portal Login GameServer WeChat Download Stat UnionStat; do echo "$key=$host"; done
  } >"$settings_dir/Havlen.ini"
}
