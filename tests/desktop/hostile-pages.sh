#!/usr/bin/env bash
# Pages that try to harm the player, through the real client on a real X display
# (run it under tools/with-xvfb.sh) with the gtk driver and WebKitGTK, against a
# demo portal whose login address serves its hostile top page: hidden frames
# offer an installer, a launcher, a script named to look like a PDF, a 1 GB file
# and 990 small ones (as many as the engine's 1000 frames a page allow), and
# send the client to a ".exe" address and into the game; the top page offers an
# archive by itself. None of it may leave a file, open the game window or open
# anything outside. The archive the player then clicks for is saved. The page
# engine's processes run in their sandbox.
#   hostile-pages.sh CLIENT PORTAL SCREENS_DIR
# Every wait ends on an event (a window, a request, a file) or a time-out.
set -euo pipefail
client_exe="$1" portal_exe="$2" screens="$3"
source "$(dirname "$0")/../../tools/x-watch.sh"
source "$(dirname "$0")/../../tools/portal-session.sh"

# Generous limits for a loaded machine.
start_limit=90 step_limit=90

work=$(mktemp -d)
portal_pid="" client_pid=""
finish() {
  local status=$?
  if [ $status -ne 0 ]; then
    echo "--- the client's output:" >&2
    cat "$work/client.log" >&2 || true
    echo "--- opened outside:" >&2
    cat "$work/opened" >&2 || true
    echo "--- the download folder:" >&2
    ls -la "$work/downloads" >&2 || true
  fi
  for pid in $client_pid $portal_pid; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' TERM INT
rm -rf "$screens"
mkdir -p "$screens"

step() { echo "hostile-pages: $*"; }
fail() {
  echo "hostile-pages: FAILED: $*" >&2
  exit 1
}
source "$(dirname "$0")/../../tools/client-windows.sh"

start_portal_session "$portal_exe" "$work" --hostile-login
# The desktop's opener and a program named like Windows' browser: stubs that
# record what they were given, first on PATH.
mkdir -p "$work/bin" "$work/downloads"
for name in xdg-open gio iexplore; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/opened"\n' "$name" "$work" >"$work/bin/$name"
  chmod +x "$work/bin/$name"
done
mkdir -p "$XDG_CONFIG_HOME"
echo "XDG_DOWNLOAD_DIR=\"$work/downloads\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"

PATH="$work/bin:$PATH" TH_DISPLAY_DRIVER=gtk "$client_exe" >"$work/client.log" 2>&1 &
client_pid=$!

step "the login screen shows the hostile page"
wait_for "$start_limit" "the login screen" login_screen_shown

step "every hostile frame and the unasked archive were tried"
for target in /hostile/file/setup.msi /hostile/file/run.desktop /hostile/file/reversed \
  /hostile/huge.zip "/hostile/landing?x=.exe" /hostile/tried/exe-path \
  /hostile/tried/enter-game /hostile/file/unasked.zip; do
  wait_request "$target"
done
wait_request /hostile/file/small 990
shoot "$screens/01-hostile-page.png"

step "nothing saved, no game window, nothing opened outside"
downloads() { find "$work/downloads" -mindepth 1 | sort; }
[ -z "$(downloads)" ] || fail "files were saved: $(downloads)"
login_screen_shown || fail "the login screen is gone"
[ "$(count_shown)" -eq 2 ] || fail "a window besides the login screen: $(client_windows)"
[ "$(requests_of /mrvl/wd/play.html)" -eq 0 ] || fail "the game page was loaded"
[ "$(requests_of /hostile/tool.exe)" -eq 0 ] || fail "the program address was loaded"
[ ! -e "$work/opened" ] || fail "opened outside: $(cat "$work/opened")"

step "the page engine's processes run in their own mount namespace"
# The web processes descend from the client (the sandbox sits between).
descends_from_client() {
  local pid=$1
  while [ "$pid" -gt 1 ]; do
    pid=$(awk '{ print $4 }' "/proc/$pid/stat" 2>/dev/null) || return 1
    [ "$pid" = "$client_pid" ] && return 0
  done
  return 1
}
web_processes=""
for pid in $(pgrep -x WebKitWebProces || true); do
  descends_from_client "$pid" && web_processes="$web_processes $pid"
done
[ -n "$web_processes" ] || fail "no web process of the client"
client_mounts=$(readlink "/proc/$client_pid/ns/mnt")
for pid in $web_processes; do
  [ "$(readlink "/proc/$pid/ns/mnt")" != "$client_mounts" ] ||
    fail "web process $pid shares the client's mount namespace"
done
grep -q "sandbox is not available" "$work/client.log" && fail "the client ran without the sandbox"

step "the archive the player clicks for is saved under its own name"
# The link fills the top left of the page.
click_login_page 200 60
wait_request /files/pack.zip
saved_pack() { [ "$(downloads)" = "$work/downloads/pack.zip" ] && [ "$(stat -c %s "$work/downloads/pack.zip")" -eq 1000 ]; }
wait_for "$step_limit" "the archive saved" saved_pack
# The notice names it (without a notification service, the client's dialog).
notice=$(timeout "$step_limit" xdotool search --sync --onlyvisible --name '^Morvale$') ||
  fail "no notice of the saved file"
shoot "$screens/02-saved-notice.png"
[ ! -e "$work/opened" ] || fail "opened outside: $(cat "$work/opened")"
[ "$(requests_of /mrvl/wd/play.html)" -eq 0 ] || fail "the game page was loaded"
step "passed; screenshots in $screens"
