#!/usr/bin/env bash
# A silent install and uninstall of the built installer in the Wine prefix:
#   install-cycle.sh WINE-RUN PREFIX SETUP
# The install puts the client, its uninstaller, both shortcuts and the registry
# entries in place and starts the client's install run; the uninstall removes
# them all and the start-with-Windows value, and leaves the player's settings.
# Every host of the client points at a closed loopback port: no report leaves
# the machine.
set -uo pipefail
run="$1" prefix="$2" setup="$3"
user_dir="$prefix/drive_c/users/$(id -un)"
roaming="$user_dir/AppData/Roaming"
settings="$roaming/Velmora游戏/mrvl"
install="$roaming/Velmora游戏/Morvale"
start_link="$roaming/Microsoft/Windows/Start Menu/Programs/Morvale.lnk"
desk_link="$user_dir/Desktop/Morvale.lnk"
failures=0
check() {  # check DESCRIPTION COMMAND...
  if ! "${@:2}"; then echo "install-cycle: FAILED: $1" >&2; failures=$((failures + 1)); fi
}
absent() { [ ! -e "$1" ]; }
has_key() { "$run" "$prefix" reg query "$1" >/dev/null 2>&1; }
no_key() { ! has_key "$1"; }
wait_for() {  # wait_for COMMAND...: up to 20 s
  for _ in $(seq 100); do "$@" && return 0; sleep 0.2; done
  return 1
}
install_reported() { grep -q '^GUID=' "$settings/Havlen.ini" 2>/dev/null; }

mkdir -p "$settings"
printf '[Hosts]\r\n' >"$settings/Havlen.ini"
for host in Portal Login GameServer WeChat Download Stat UnionStat; do
  printf '%s=127.0.0.1:1\r\n' "$host" >>"$settings/Havlen.ini"
done
trap 'rm -f "$settings/Havlen.ini"' EXIT

"$run" "$prefix" "$setup" /S
check "client installed" test -f "$install/TovraHavlen.exe"
check "uninstaller written" test -f "$install/uninst.exe"
check "Start-menu shortcut" test -f "$start_link"
check "desktop shortcut" test -f "$desk_link"
check "install folder recorded" has_key 'HKCU\Software\Velmora\Morvale'
check "listed for removal" has_key 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvale'
check "client's install run" wait_for install_reported

"$run" "$prefix" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v Morvale /d x /f >/dev/null
"$run" "$prefix" "$install/uninst.exe" /S
# The uninstaller works from a copy of itself and returns at once.
check "install folder removed" wait_for absent "$install"
check "Start-menu shortcut removed" absent "$start_link"
check "desktop shortcut removed" absent "$desk_link"
check "registry entries removed" no_key 'HKCU\Software\Velmora\Morvale'
check "removal entry removed" no_key 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvale'
check "start with Windows removed" \
  bash -c "! '$run' '$prefix' reg query 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run' /v Morvale >/dev/null 2>&1"
check "settings kept" test -f "$settings/Havlen.ini"
[ "$failures" -eq 0 ] && echo "install-cycle: install and uninstall complete"
exit "$failures"
