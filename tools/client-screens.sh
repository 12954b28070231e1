#!/usr/bin/env bash
# Runs the client on the current X display (tools/with-xvfb.sh gives one) and
# saves what the screen shows once the login screen has its page.
#   TH_CYCLE_CLIENT (the program), TH_CYCLE_LOG (the demo portal's request log)
#   and TH_CYCLE_SCREENS (the folder for the PNG files) say where things are.
# A screen is taken when the page was requested and the screen stopped changing.
set -euo pipefail
source "$(dirname "$0")/x-watch.sh"
"$TH_CYCLE_CLIENT" "$@" &
client=$!
trap 'kill $client 2>/dev/null || true' EXIT

if ! wait_for 30 "the login page's request" grep -qsF '"path":"/static/portal.css"' "$TH_CYCLE_LOG"; then
  echo "client-screens: the login page was never requested" >&2
  exit 1
fi
shoot "$TH_CYCLE_SCREENS/login.png"
