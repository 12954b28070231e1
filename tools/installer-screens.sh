#!/usr/bin/env bash
# Pictures of the installer's and the uninstaller's pages, run for real (not
# silently) under wine64 on an Xvfb display of its own, in a throw-away Wine prefix
# whose client talks to nothing but a closed loopback port:
#   installer-screens.sh SETUP.EXE OUT-DIR
# Writes OUT-DIR/installer-1-folder.png, installer-2-finish.png,
# uninstaller-1-confirm.png and uninstaller-2-done.png.
set -euo pipefail
setup=$(realpath "$1")
out=$(realpath -m "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
work=$(mktemp -d)
prefix="$work/prefix"
xvfb=""
cleanup() {
  WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "installer-screens: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

"$root/tools/wine-prefix.sh" "$prefix" --display >/dev/null
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The install and uninstall runs report to the portal: here to a closed port.
settings="$prefix/drive_c/users/$(id -un)/AppData/Roaming/Velmora游戏/mrvl"
mkdir -p "$settings"
{
  printf '[Hosts]\r\n'
  for host in Portal Login GameServer WeChat Download Stat UnionStat; do
    printf '%s=127.0.0.1:9\r\n' "$host"
  done
} >"$settings/Havlen.ini"

screen_sum() { import -window root png:- 2>/dev/null | md5sum | cut -d' ' -f1; }
# Waits until a window named like $1 shows and the screen holds still and differs
# from $2 (the picture of the page before); bounded, polled.
settle() {
  local name="$1" before="$2" now last="" stable=0
  timeout 60 xdotool search --sync --onlyvisible --name "$name" >/dev/null
  for _ in $(seq 400); do
    now=$(screen_sum)
    if [ "$now" != "$before" ] && [ "$now" = "$last" ]; then
      stable=$((stable + 1))
      [ "$stable" -ge 8 ] && { echo "$now"; return 0; }
    else
      stable=0
    fi
    last="$now"
    sleep 0.3
  done
  echo "installer-screens: the page of '$name' did not settle" >&2
  return 1
}
shot() { import -window root "$out/$1"; echo "$out/$1"; }
# There is no window manager: the keyboard focus is set on the window directly.
press_enter() { xdotool search --onlyvisible --name "$1" windowfocus --sync key Return; }

/usr/lib/wine/wine64 "$setup" >/dev/null 2>&1 &
installer=$!
sum=$(settle Morvale "")
shot installer-1-folder.png
press_enter Morvale
sum=$(settle Morvale "$sum")
shot installer-2-finish.png
# The install is done once the finish page shows: leave it without starting the
# client (and end the install run the installer started).
/usr/lib/wine/wineserver -k
wait "$installer" || true

install="$prefix/drive_c/users/$(id -un)/AppData/Roaming/Velmora游戏/Morvale"
/usr/lib/wine/wine64 "$install/uninst.exe" >/dev/null 2>&1 &
sum=$(settle Morvale "")
shot uninstaller-1-confirm.png
press_enter Morvale
sum=$(settle Morvale "$sum")
shot uninstaller-2-done.png
