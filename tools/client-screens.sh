#!/usr/bin/env bash
# Runs the client on the current X display (tools/with-xvfb.sh gives one) and
# saves what the screen shows once the login screen has its page.
#   TH_CYCLE_CLIENT (the program), TH_CYCLE_LOG (the demo portal's request log)
#   and TH_CYCLE_SCREENS (the folder for the PNG files) say where things are.
# A screen is taken when the page was requested and painted, and the screen stopped changing.
set -euo pipefail
source "$(dirname "$0")/x-watch.sh"
"$TH_CYCLE_CLIENT" "$@" &
client=$!
trap 'kill $client 2>/dev/null || true' EXIT

if ! wait_for 30 "the login page's request" grep -qsF '"path":"/static/portal.css"' "$TH_CYCLE_LOG"; then
  echo "client-screens: the login page was never requested" >&2
  exit 1
fi
# The login screen (1200 x 800) is centred on the screen; its page sits at 516, 272
# inside it. The page's view is white until the page has painted.
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
login_x=$(((screen_w - 1200) / 2)) login_y=$(((screen_h - 800) / 2))
[ "$login_x" -ge 0 ] || login_x=0
[ "$login_y" -ge 0 ] || login_y=0
if ! wait_for 30 "the login page's picture" painted $((login_x + 516 + 312)) $((login_y + 272 + 198)); then
  exit 1
fi
shoot "$TH_CYCLE_SCREENS/login.png"
