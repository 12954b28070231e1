#!/usr/bin/env bash
# The real client on a real X display with a desktop scale (run it under
# tools/with-xvfb.sh --wm --scale N --size WxH), a window manager and a panel
# along the bottom that reserves its height: every window of the client lies
# inside the work area (the screen less the panel), the login screen is drawn at
# SCALE (the largest scale up to the desktop's at which it fits), its page
# paints, and its close button works: the confirmation box, inside the work
# area too, ends the client. A screenshot goes to SCREENS_DIR.
#   login-fits-work-area.sh CLIENT PORTAL PANEL SCALE SCREENS_DIR
# All sizes here are the screen's own pixels.
set -euo pipefail
client_exe="$1" portal_exe="$2" panel_exe="$3" expected_scale="$4" screens="$5"
source "$(dirname "$0")/../../tools/x-watch.sh"
source "$(dirname "$0")/../../tools/portal-session.sh"

limit=90
panel_height=64

work=$(mktemp -d)
portal_pid="" client_pid="" panel_pid=""
finish() {
  local status=$?
  if [ $status -ne 0 ]; then
    echo "--- the client's windows:" >&2
    client_windows >&2 || true
    echo "--- the work area: ${work_area[*]:-unknown}" >&2
    echo "--- the client's output:" >&2
    cat "$work/client.log" >&2 || true
  fi
  for pid in $client_pid $portal_pid $panel_pid; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' TERM INT
rm -rf "$screens"
mkdir -p "$screens"
step() { echo "login-fits-work-area: $*"; }
fail() {
  echo "login-fits-work-area: FAILED: $*" >&2
  exit 1
}

# The client's shown top-level windows, one per line: "id width height x y".
client_windows() {
  local id
  for id in $(xdotool search --onlyvisible --class '^TovraHavlen$' 2>/dev/null || true); do
    xwininfo -id "$id" 2>/dev/null | awk -v id="$id" '
      /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
      /Width:/ { w = $NF } /Height:/ { h = $NF }
      END { if (w != "") print id, w, h, x, y }'
  done
}
# The work area the window manager tells: "x y width height".
read_work_area() { xprop -root _NET_WORKAREA | grep -o '[0-9]\+' | head -n 4 | xargs; }

read -r screen_w screen_h < <(xdotool getdisplaygeometry)

step "a panel of $panel_height pixels along the bottom of ${screen_w}x${screen_h}"
mkfifo "$work/panel"
"$panel_exe" "$panel_height" >"$work/panel" &
panel_pid=$!
read -r -t 20 _ <"$work/panel" || fail "the panel did not start"
panel_taken() { [ "$(read_work_area)" = "0 0 $screen_w $((screen_h - panel_height))" ]; }
wait_for "$limit" "the work area without the panel" panel_taken
read -r -a work_area < <(read_work_area)

# Every shown window of the client lies inside the work area.
all_inside() {
  client_windows | awk -v wx="${work_area[0]}" -v wy="${work_area[1]}" \
    -v ww="${work_area[2]}" -v wh="${work_area[3]}" '
    $4 < wx || $5 < wy || $4 + $2 > wx + ww || $5 + $3 > wy + wh { print; bad = 1 }
    END { exit bad }'
}

start_portal_session "$portal_exe" "$work"
TH_DISPLAY_DRIVER=gtk "$client_exe" >"$work/client.log" 2>&1 &
client_pid=$!

# The login screen at the expected scale, centred on the work area.
login_w=$((1200 * expected_scale)) login_h=$((800 * expected_scale))
login_x=$((work_area[0] + (work_area[2] - login_w) / 2))
login_y=$((work_area[1] + (work_area[3] - login_h) / 2))
login_screen_shown() {
  [ "$(client_windows | awk -v g="$login_w $login_h $login_x $login_y" '$2" "$3" "$4" "$5 == g' |
    wc -l)" -eq 2 ]
}
step "the login screen appears at scale $expected_scale, ${login_w}x${login_h} at $login_x,$login_y"
wait_for "$limit" "the login screen" login_screen_shown
all_inside || fail "a window of the client reaches outside the work area"
# The page's picture, at the middle of its view (516, 272; 624 x 396 at scale 1).
page_x=$((login_x + (516 + 312) * expected_scale)) page_y=$((login_y + (272 + 198) * expected_scale))
screen_painted() {
  [ "$(import -window root -crop "1x1+$page_x+$page_y" -depth 8 txt:- |
    grep -o '#[0-9A-F]\{6\}' | head -n 1)" != "#FFFFFF" ]
}
wait_for "$limit" "the login page's picture" screen_painted
shoot "$screens/login.png"
all_inside || fail "a window of the client reaches outside the work area"

step "the close button is on the screen and asks first; yes ends the client"
xdotool mousemove --sync $((login_x + 1139 * expected_scale)) $((login_y + 205 * expected_scale)) click 1
dialog=$(timeout "$limit" xdotool search --sync --onlyvisible --name '^提示$') || fail "no confirmation box"
dialog=${dialog%%$'\n'*}
all_inside || fail "a window of the client reaches outside the work area"
shoot "$screens/confirm-exit.png"
client_has_keyboard() {
  local focus
  focus=$(xdotool getwindowfocus 2>/dev/null) || return 1
  client_windows | grep -q "^$focus "
}
wait_for "$limit" "the client taking the keyboard" client_has_keyboard
xdotool key alt+y
wait_for "$limit" "the client's end" eval '! kill -0 "$client_pid" 2>/dev/null'
status=0
wait "$client_pid" || status=$?
client_pid=""
[ "$status" -eq 0 ] || fail "the client ended with code $status"
step "passed; screenshots in $screens"
