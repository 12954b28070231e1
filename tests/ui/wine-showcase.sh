#!/usr/bin/env bash
# Screenshots of the Windows build's forms under wine64, on the current X display
# with a compositing manager (tools/with-xvfb.sh --composite --size 1280x1180):
#   wine-showcase.sh PREFIX SHOWCASE CLIENT PORTAL-SCRIPT PORTAL-BINARY OUTPUT-FOLDER
# wine-showcase.png: the toolkit's showcase form above the skin (SHOWCASE);
# wine-login.png: the login screen of the client (CLIENT: the client with the
# scripted browser engine, whose page completes at once), its hosts on a demo
# portal of this run's own that offers no update.
# Each is checked for what it shows: see-through skin edges blend with the desktop,
# the bodies are opaque, the forms have their own colours, and no key-colour pixel
# is left anywhere. A picture is taken once the program said it is ready, or
# the client's activation report arrived, and two captures in a row agree.
set -euo pipefail
prefix="$1" showcase="$2" client="$3" portal_script="$4" portal_binary="$5" out="$6"
fail() { echo "wine-showcase: $*" >&2; exit 1; }
"$(dirname "$0")/../../tools/wine-prefix.sh" "$prefix" --display >/dev/null
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$out"
work=$(mktemp -d)
program=""
stop_program() {
  if [ -n "$program" ]; then
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    program=""
  fi
  # The prefix's server ends with its last program.
  /usr/lib/wine/wineserver64 -w 2>/dev/null || true
}
finish() {
  stop_program
  "$portal_script" stop "$work/portal"
  rm -rf "$work"
}
trap finish EXIT

shoot() {  # shoot FILE: the screen once two captures in a row agree
  local previous="" current=""
  for _ in $(seq 50); do
    import -window root "$1"
    current=$(md5sum <"$1")
    [ "$current" = "$previous" ] && return 0
    previous=$current
  done
  fail "the screen kept changing; $1 is its last state"
}
pixel() { convert "$picture" -format "%[pixel:p{$1,$2}]" info:; }
colour() { convert "xc:$1" -format '%[pixel:p{0,0}]' info:; }
# Checks what both pictures show; the skin's top left corner is at ($1, $2).
check_common() {
  desktop=$(pixel 1270 5)
  # The compositing manager paints the desktop; without one it stays black, and a
  # see-through skin would show black too.
  [ "$desktop" != "$(colour black)" ] || fail "$picture: no compositing manager draws the desktop"
  [ "$(pixel $(($1 + 1)) $(($2 + 1)))" = "$desktop" ] || fail "$picture: the skin's corner is not see-through"
  [ "$(pixel $(($1 + 600)) $(($2 + 400)))" != "$desktop" ] || fail "$picture: the skin's body shows the desktop"
  # The banner's glow fades out before the skin's top edge.
  [ "$(pixel $(($1 + 260)) "$2")" = "$desktop" ] || fail "$picture: the skin's top edge is not see-through"
  local keyed
  keyed=$(convert "$picture" -fill black +opaque 'rgb(255,128,255)' -fill white -opaque 'rgb(255,128,255)' \
    -format '%[fx:round(mean*w*h)]' info:)
  [ "$keyed" -eq 0 ] || fail "$picture: $keyed pixels in the key colour are left"
}

# The showcase form at (40, 10), 600 x 320; the skin at (40, 350).
mkfifo "$work/ready"
/usr/lib/wine/wine64 "$showcase" >"$work/ready" 2>"$work/errors" </dev/null &
program=$!
# The program writes its lines the Windows way, ending in CR LF.
if ! read -r -t 120 line <"$work/ready" || [ "${line%$'\r'}" != ready ]; then
  fail "the showcase did not show its windows: $(cat "$work/errors")"
fi
picture="$out/wine-showcase.png"
shoot "$picture"
check_common 40 350
[ "$(pixel 630 320)" = "$(colour 'rgb(38,32,44)')" ] || fail "the showcase form's backdrop is $(pixel 630 320)"
[ "$(pixel 70 170)" != "$(pixel 630 320)" ] || fail "the showcase form's first button is missing"
stop_program
echo "wine-showcase: $picture"

# The login screen, centred on the screen: the skin at (40, 190).
"$portal_script" start "$portal_binary" "$work/portal" --current-version 3.0.0.0 >/dev/null
settings="$prefix/drive_c/users/$(id -un)/AppData/Roaming/Velmora游戏/mrvl"
mkdir -p "$settings"
{
  printf '[Hosts]\r\n'
  for host in Portal Login GameServer WeChat Download Stat UnionStat; do
    printf '%s=127.0.0.1:%s\r\n' "$host" "$(cat "$work/portal/port")"
  done
} >"$settings/Havlen.ini"
/usr/lib/wine/wine64 "$client" >/dev/null 2>"$work/errors" </dev/null &
program=$!
# The activation report follows the login page's completion, which shows the screen.
mkfifo "$work/follow"
tail -n +1 -F "$work/portal/log.jsonl" >"$work/follow" 2>/dev/null &
tailer=$!
found=0
timeout 60 grep -q -m1 -E '"path":"/ps.gif".*&at=5"' <"$work/follow" && found=1
kill "$tailer" 2>/dev/null || true
[ "$found" = 1 ] || fail "the client did not show its login screen: $(cat "$work/errors")"
picture="$out/wine-login.png"
shoot "$picture"
check_common 40 190
echo "wine-showcase: $picture"
