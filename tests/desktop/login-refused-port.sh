#!/usr/bin/env bash
# The real client on a real X display (run it under tools/with-xvfb.sh) whose
# login page lies on a port the page engine refuses to reach (ports it keeps
# for other protocols): as for a portal that is down, the player sees the login
# screen with its retry text within seconds, and the settings file records the
# address that failed. Each port is one run; a screenshot of each goes to
# SCREENS_DIR.
#   login-refused-port.sh CLIENT PORTAL SCREENS_DIR
set -euo pipefail
client_exe="$1" portal_exe="$2" screens="$3"
source "$(dirname "$0")/../../tools/x-watch.sh"
source "$(dirname "$0")/../../tools/portal-session.sh"

# "Within seconds" on a quiet machine; generous for a loaded one.
show_limit=60

work=$(mktemp -d)
portal_pid="" client_pid=""
finish() {
  local status=$?
  if [ $status -ne 0 ] && [ -f "$work/client.log" ]; then
    echo "--- the client's output:" >&2
    cat "$work/client.log" >&2 || true
  fi
  for pid in $client_pid $portal_pid; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' TERM INT
rm -rf "$screens"
mkdir -p "$screens"
fail() {
  echo "login-refused-port: FAILED: $*" >&2
  exit 1
}

scale=${GDK_SCALE:-1}
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
screen_w=$((screen_w / scale)) screen_h=$((screen_h / scale))
login_x=$(((screen_w - 1200) / 2)) login_y=$(((screen_h - 800) / 2))

# The client's shown windows of the login screen's size at its place.
login_windows() {
  local id
  for id in $(xdotool search --onlyvisible --class '^TovraHavlen$' 2>/dev/null || true); do
    xwininfo -id "$id" 2>/dev/null | awk -v s="$scale" -v g="1200 800 $login_x $login_y" '
      /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
      /Width:/ { w = $NF } /Height:/ { h = $NF }
      END { if (w / s" "h / s" "x / s" "y / s == g) print "shown" }'
  done | grep -c shown || true
}
login_screen_shown() { [ "$(login_windows)" -eq 2 ]; }

# The retry text is yellow on the page panel's near black, at 668, 457 (320 x 26)
# of the login screen: count its yellow pixels.
retry_text_pixels() {
  import -window root -crop "$((320 * scale))x$((26 * scale))+$(((login_x + 668) * scale))+$(((login_y + 457) * scale))" \
    -depth 8 txt:- | awk -F'[(),]' 'NR > 1 && $3 > 200 && $4 > 200 && $5 < 100 { n++ } END { print n + 0 }'
}
retry_text_shown() { [ "$(retry_text_pixels)" -ge 100 ]; }

start_portal_session "$portal_exe" "$work"
ini="$XDG_DATA_HOME/Velmora游戏/mrvl/Havlen.ini"

for port in 6000 25; do
  echo "login-refused-port: the login page on port $port"
  # Every other host stays on the demo portal.
  sed -i "s/^Portal=.*/Portal=127.0.0.1:$port/" "$ini"
  TH_DISPLAY_DRIVER=gtk "$client_exe" >"$work/client.log" 2>&1 &
  client_pid=$!
  wait_for "$show_limit" "the login screen (port $port)" login_screen_shown ||
    fail "no login screen for a login page on port $port"
  wait_for "$show_limit" "the retry text (port $port)" retry_text_shown ||
    fail "no retry text on the login screen (port $port)"
  shoot "$screens/refused-port-$port.png"
  grep -q "^ErrorUrl=http://127.0.0.1:$port/mrvl/wd/index.html?" "$ini" ||
    fail "ErrorUrl does not name the failed address: $(grep ErrorUrl "$ini" || echo none)"
  kill "$client_pid"
  wait "$client_pid" 2>/dev/null || true
  client_pid=""
  wait_for 30 "the windows gone" eval '[ "$(login_windows)" -eq 0 ]'
  sed -i '/^ErrorUrl=/d' "$ini"
done
echo "login-refused-port: passed; screenshots in $screens"
