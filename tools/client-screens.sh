#!/usr/bin/env bash
# Runs the client on the current X display (tools/with-xvfb.sh gives one) and
# saves what the screen shows once the login screen has its page.
#   TH_CYCLE_CLIENT (the program), TH_CYCLE_LOG (the demo portal's request log)
#   and TH_CYCLE_SCREENS (the folder for the PNG files) say where things are.
# A screen is taken when the page was requested and the screen stopped changing.
set -euo pipefail
"$TH_CYCLE_CLIENT" "$@" &
client=$!
trap 'kill $client 2>/dev/null || true' EXIT

# Waits, up to 30 s, until the portal's log has a line with $1.
wait_request() {
  local tries=0
  until grep -q -F -- "$1" "$TH_CYCLE_LOG" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -gt 300 ] && return 1
    sleep 0.1
  done
}

# Saves the screen as $1 once two captures in a row are the same.
shoot() {
  local previous="" current="" tries=0
  while [ $tries -lt 50 ]; do
    import -window root "$TH_CYCLE_SCREENS/$1"
    current=$(md5sum <"$TH_CYCLE_SCREENS/$1")
    [ "$current" = "$previous" ] && return 0
    previous=$current
    tries=$((tries + 1))
  done
  echo "client-screens: the screen kept changing; $1 is its last state" >&2
}

if ! wait_request '"path":"/static/portal.css"'; then
  echo "client-screens: the login page was never requested" >&2
  exit 1
fi
shoot login.png
