#!/usr/bin/env bash
# The real client on a real X display (run it under tools/with-xvfb.sh), with the
# gtk driver and WebKitGTK, against a demo portal of its own on loopback: a player
# logs in through the login page, plays, comes back to the login screen, logs in
# with QQ and quits. Each step is checked through the windows the X server shows
# and the requests the portal received (the cookies of the page and of the
# client's own requests among them), and saved as a screenshot. Under a
# window manager it also checks the task bar's view (one entry, with the title),
# the stacking it keeps, a drag of the login screen, and minimising the game
# window and restoring it from the task bar.
#   client-cycle.sh CLIENT PORTAL SCREENS_DIR
# With TH_CYCLE_PART=login the player only meets the login screen and quits.
# At a desktop scale (GDK_SCALE) every window is that many times larger on the
# screen: the checks below speak of desktop pixels and convert.
# Every wait ends on an event (a window, a request, a process end) or a time-out.
set -euo pipefail
client_exe="$1" portal_exe="$2" screens="$3"
source "$(dirname "$0")/../../tools/x-watch.sh"
source "$(dirname "$0")/../../tools/portal-session.sh"

# Generous limits for a loaded machine; the run takes seconds when it is quiet.
start_limit=90 step_limit=45

work=$(mktemp -d)
portal_pid="" client_pid=""
finish() {
  local status=$?
  if [ $status -ne 0 ]; then
    echo "--- windows on the screen:" >&2
    timeout 20 bash -c "scale=$scale; $(declare -f client_windows); client_windows" >&2 || true
    echo "--- the window with the keyboard: $(timeout 20 xdotool getwindowfocus)" >&2
    echo "--- the client's output:" >&2
    cat "$work/client.log" >&2 || true
    echo "--- the portal's requests:" >&2
    sed -e 's/"headers".*//' "$work/portal.log" >&2 || true
  fi
  for pid in $client_pid $portal_pid; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT
# Stopped from outside (a test run's time-out): still clean up.
trap 'exit 1' TERM INT
rm -rf "$screens"
mkdir -p "$screens"

step() { echo "client-cycle: $*"; }
fail() {
  echo "client-cycle: FAILED: $*" >&2
  exit 1
}

# --- the X server's view of the client, the portal's log, the mouse: shared
source "$(dirname "$0")/../../tools/client-windows.sh"

# Sets login_window (the colour-keyed form, owned by the skin) and back_window.
identify_login_screen() {
  local a b
  read -r a b < <(windows_at 1200 800 $login_x $login_y | xargs)
  if [ "$(owner_of "$a")" = "$b" ]; then
    login_window=$a back_window=$b
  elif [ "$(owner_of "$b")" = "$a" ]; then
    login_window=$b back_window=$a
  else
    fail "neither login-screen window is owned by the other"
  fi
  [ -z "$(owner_of "$back_window")" ] || fail "the skin window has an owner"
}

# --- the window manager's view, where one runs --------------------------------

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# The ids (decimal) of a root window list, in its order (stacking: bottom first).
root_list() { xprop -root "$1" | grep -o '0x[0-9a-f]*' | xargs -r printf '%d\n'; }
# The client's task bar entries: the windows the manager lists that do not skip it.
taskbar_entries() {
  local id
  for id in $(root_list _NET_CLIENT_LIST); do
    xprop -id "$id" WM_CLASS | grep -q '"TovraHavlen"$' || continue
    xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && continue
    echo "$id"
  done
}
# below A B: the manager stacks window A below window B.
below() { root_list _NET_CLIENT_LIST_STACKING | awk -v a="$1" -v b="$2" '$1 == a { pa = NR } $1 == b { pb = NR } END { exit !(pa && pb && pa < pb) }'; }
# The one task bar entry is the skin's, with the program's title.
check_taskbar() {
  local entries
  entries=$(taskbar_entries | xargs)
  [ "$entries" = "$back_window" ] || fail "task bar entries $entries, expected the skin's $back_window alone"
  xprop -id "$back_window" _NET_WM_NAME | grep -q '= ".\+"' || fail "the task bar entry has no title"
}

# --- input -----------------------------------------------------------------------

# The window that has the keyboard: keys typed before it took it would go elsewhere.
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
client_has_keyboard() {
  local focus shown
  focus=$(xdotool getwindowfocus 2>/dev/null) || return 1
  shown=$(client_windows)
  grep -q "^$focus " <<<"$shown"
}

# --- the run -----------------------------------------------------------------------

start_portal_session "$portal_exe" "$work"
TH_DISPLAY_DRIVER=gtk "$client_exe" >"$work/client.log" 2>&1 &
client_pid=$!

step "the login screen appears, centred, with the login page"
wait_for "$start_limit" "the login screen" login_screen_shown
identify_login_screen
wait_request "/mrvl/wd/index.html?referer=" 1
# The activation report follows the page's completed document.
wait_request "/ps.gif?id=2&gid=1042" 1
step "the login page's session cookie goes with the client's own report at once"
# (It has no expiry, as portals keep a login: only the engine's store holds it.)
login_cookie=$(cookie_of "/ps.gif?id=2&gid=1042" portal_login)
[[ "$login_cookie" == l[0-9]* ]] || fail "the activation report carried no portal_login cookie"
[ "$(cookie_of "/ps.gif?id=2&gid=1042" portal_session)" = "s${login_cookie#l}" ] ||
  fail "the activation report carried another portal_session than the page's"
wait_for "$step_limit" "the login page's picture" painted $((login_x + 516 + 312)) $((login_y + 272 + 198))
[ "$(count_shown)" -eq 2 ] || fail "more windows than the login screen's two"
shoot "$screens/01-login.png"
if wm_running; then
  step "the window manager: one task bar entry, the login form above the skin, a drag"
  check_taskbar
  below "$back_window" "$login_window" || fail "the login form is stacked below the skin"
  # The form's frame, away from its controls and its page, drags the screen.
  mouse_at $((login_x + 700)) $((login_y + 200)) mousedown 1
  mouse_at $((login_x + 640)) $((login_y + 170))
  mouse_at $((login_x + 600)) $((login_y + 150)) mouseup 1
  moved_x=$((login_x - 100)) moved_y=$((login_y - 50))
  wait_for "$step_limit" "the login screen dragged" eval '[ "$(windows_at 1200 800 $moved_x $moved_y | wc -l)" -eq 2 ]'
  # And back, so the rest of the run finds it where it expects it. The mouse is
  # still where it let go (a move there would wait for motion that never comes).
  xdotool mousedown 1
  mouse_at $((login_x + 660)) $((login_y + 180))
  mouse_at $((login_x + 700)) $((login_y + 200)) mouseup 1
  wait_for "$step_limit" "the login screen dragged back" login_screen_shown
fi

# Log in, play, come back, a QQ login.
play() {
  step "the player logs in through the page's form"
  # The account field: a click into the page gives the login window the keyboard.
  click_login_page 481 114
  wait_for "$step_limit" "the login window taking the keyboard" focused "$login_window"
  xdotool type --delay 20 cycle_player
  xdotool key Return
  wait_request "/mrvl/wd/servers.html?wd_username=cycle_player"
  shoot "$screens/02-servers.png"

  step "the player picks server S12: the game window fills the screen"
  # The first server of the list, S12.
  click_login_page 113 88
  game_target="/mrvl/wd/play.html?wd_entergame=1&wd_server=S12&uid=cycle_player"
  wait_request "$game_target"
  # The activation report's answer set a session cookie: the pages carry it.
  [[ "$(cookie_of "$game_target" stat_visit)" == v[0-9]* ]] ||
    fail "the game page did not carry the cookie the report's answer set"
  game_window_shown() {
    [ "$(count_shown)" -eq 1 ] && [ -n "$(windows_at "$screen_w" "$screen_h" 0 0)" ]
  }
  wait_for "$step_limit" "the game window" game_window_shown
  wait_for "$step_limit" "the game page's picture" painted $((screen_w / 2)) $((screen_h / 2))
  [ "$(requests_of "$game_target")" -eq 1 ] || fail "the game page was loaded twice (the login view too?)"
  shoot "$screens/03-game.png"
  if wm_running; then
    step "the window manager minimises the game window; its task bar entry restores it"
    game_window=$(windows_at "$screen_w" "$screen_h" 0 0)
    xdotool windowminimize --sync "$game_window"
    wait_for "$step_limit" "the game window minimised" eval '[ "$(count_shown)" -eq 0 ]'
    # A task bar's entry asks the manager to activate the window.
    xdotool windowactivate "$game_window"
    wait_for "$step_limit" "the game window restored" game_window_shown
    wait_for "$step_limit" "the game window with the keyboard" focused "$game_window"
    wait_for "$step_limit" "the game page's picture again" painted $((screen_w / 2)) $((screen_h / 2))
  fi

  step "the game page leads back to the login screen"
  # "返回登录" at the right end of the game page's bar, under the 27-pixel title bar.
  click $((screen_w - 44)) 47
  wait_request "/mrvl/wd/index.html?referer=" 2
  wait_for "$step_limit" "the login screen again" login_screen_shown
  [ "$(count_shown)" -eq 2 ] || fail "the game window is still shown"
  identify_login_screen
  shoot "$screens/04-back-from-game.png"

  step "a QQ login opens the social login window"
  # "QQ登录" under the page's login button.
  click_login_page 404 298
  wait_request "/qq?client_id=1042&from=mrvl"
  social_x=$(((screen_w - 880) / 2)) social_y=$(((screen_h - 420) / 2))
  social_window_shown() { [ -n "$(windows_at 880 420 $social_x $social_y)" ]; }
  wait_for "$step_limit" "the social login window" social_window_shown
  social_window=$(windows_at 880 420 $social_x $social_y)
  wait_for "$step_limit" "the QQ page's picture" painted $((social_x + 60)) $((social_y + 210))
  [ "$(owner_of "$social_window")" = "$login_window" ] || fail "the social login window's owner"
  if wm_running; then
    below "$login_window" "$social_window" || fail "the social login window is not above the login form"
  fi
  shoot "$screens/05-qq-login.png"

  step "the QQ login hands the player back to the login page"
  # "授权并登录" on the QQ page, whose view sits at 3, 27 in the window.
  click $((social_x + 3 + 437)) $((social_y + 27 + 247))
  # The window closes as its page heads for the game server (that request may
  # never go out) and hands the address it forwards to to the login page.
  wait_request "/mrvl/wd/servers.html?wd_username=qq_mrvl_10086"
  wait_for "$step_limit" "the social login window closing" eval '! social_window_shown'
  shoot "$screens/06-back-from-qq.png"
}
[ "${TH_CYCLE_PART:-all}" = login ] || play

step "closing asks first; yes ends the client"
# The close button of the login screen.
click $((login_x + 1139)) $((login_y + 205))
dialog=$(timeout "$step_limit" xdotool search --sync --onlyvisible --name '^提示$') ||
  fail "no confirmation box"
dialog=${dialog%%$'\n'*}
[ "$(owner_of "$dialog")" = "$login_window" ] || fail "the confirmation box's owner"
shoot "$screens/07-confirm-exit.png"
# The box is modal: keys typed into any window of the client go to it. No is the
# default: the answer is Yes, by its mnemonic.
wait_for "$step_limit" "the client taking the keyboard" client_has_keyboard
xdotool key alt+y
wait_for "$step_limit" "the client's end" eval '! kill -0 "$client_pid" 2>/dev/null'
status=0
wait "$client_pid" || status=$?
client_pid=""
[ "$status" -eq 0 ] || fail "the client ended with code $status"
[ "$(count_shown)" -eq 0 ] || fail "windows outlived the client"
# The engine's cookie file keeps the day-long cookie, for the player alone.
cookie_file="$XDG_DATA_HOME/tovraport/cookies.txt"
grep -q "portal_session" "$cookie_file" || fail "the cookie file lacks the day-long cookie"
[ "$(stat -c %a "$cookie_file")" = 600 ] || fail "the cookie file's mode is $(stat -c %a "$cookie_file")"

# The version check and the activation report go out once per process.
[ "$(requests_of /Velmora/mrvl/official/app.ini)" -eq 1 ] || fail "one version check"
[ "$(requests_of "/ps.gif?id=2&gid=1042")" -eq 1 ] || fail "one activation report"
step "passed; screenshots in $screens"
