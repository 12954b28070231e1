# Sourced by the scripts that drive the real client on an X display (after
# x-watch.sh and portal-session.sh): the client's windows as the X server shows
# them, the portal's request log (in $work/portal.log), and the mouse. Sizes and
# points are in desktop pixels; at a desktop scale (GDK_SCALE) they are converted.
# Needs step_limit (seconds) for its waits.

# --- the X server's view of the client

scale=${GDK_SCALE:-1}
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
screen_w=$((screen_w / scale)) screen_h=$((screen_h / scale))

# The client's shown top-level windows, one per line: "id width height x y", in
# desktop pixels.
client_windows() {
  local id found tries=0
  # xdotool ends in an X error, listing nothing, when a window goes while it walks
  # the window tree (a closed window, the frame a window manager drops with it):
  # such a search is asked again.
  while found=$(xdotool search --onlyvisible --class '^TovraHavlen$' 2>&1 || true)
    grep -q 'X Error' <<<"$found" && [ $((tries += 1)) -lt 20 ]; do :; done
  for id in $(grep -x '[0-9]\+' <<<"$found"); do
    xwininfo -id "$id" 2>/dev/null | awk -v id="$id" -v s="$scale" '
      /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
      /Width:/ { w = $NF } /Height:/ { h = $NF }
      END { if (w != "") print id, w / s, h / s, x / s, y / s }'
  done
}

# Shown windows of exactly this geometry.
windows_at() { client_windows | awk -v g="$1 $2 $3 $4" '{ if ($2" "$3" "$4" "$5 == g) print $1 }'; }
count_shown() { client_windows | wc -l; }
# The window an X window is transient for (its owner), or nothing.
owner_of() { xprop -id "$1" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p' | xargs -r printf '%d\n'; }

# The login screen: the skin and the login form over it, 1200 x 800, centred.
login_x=$(((screen_w - 1200) / 2)) login_y=$(((screen_h - 800) / 2))
login_screen_shown() {
  [ "$(windows_at 1200 800 $login_x $login_y | wc -l)" -eq 2 ]
}

# --- the portal's view

# How many requests went to TARGET (the start of the request line's target).
requests_of() { grep -c -F "\"target\":\"$1" "$work/portal.log" || true; }
# The value of cookie NAME that the first request to TARGET carried, or nothing.
cookie_of() {
  grep -m 1 -F "\"target\":\"$1" "$work/portal.log" | sed -n "s/.*\"cookies\":{[^}]*\"$2\":\"\([^\"]*\)\".*/\1/p"
}
# Waits until TARGET was requested at least N times.
wait_request() {
  local target="$1" count="${2:-1}"
  wait_for "$step_limit" "request $count of $target" \
    eval '[ "$(requests_of "$target")" -ge "$count" ]'
}

# --- input

# The mouse to a point of the desktop, then the rest of an xdotool command.
mouse_at() {
  local x=$(($1 * scale)) y=$(($2 * scale))
  shift 2
  xdotool mousemove --sync "$x" "$y" "$@"
}
# click X Y: a real button press and release at a point of the desktop.
click() { mouse_at "$1" "$2" click 1; }
# A point of the login screen's page, in page pixels: the page sits at 516, 272.
click_login_page() { click $((login_x + 516 + $1)) $((login_y + 272 + $2)); }
