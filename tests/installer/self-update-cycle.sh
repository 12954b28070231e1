#!/usr/bin/env bash
# The self-update closed under wine64: an installed client finds a newer version on
# the demo portal, the prompt is answered, the client downloads the real installer
# of that version, checks its seal and starts it with the silent-upgrade switches;
# the installer keeps the client's files in prev\, records the new version as on
# trial, replaces the files (while a second client of the install still runs) and
# starts the client again, which asks the portal for its login page and, healthy,
# confirms the version. Then the portal goes down and the same version is handed
# over once more: started three times without its portal, it stays installed. The
# player's settings stay; an uninstall at the end leaves nothing behind.
#   self-update-cycle.sh WINE-RUN PREFIX BIN PORTAL-SCRIPT PORTAL-BINARY UPGRADE-SETUP VERSION
# UPGRADE-SETUP is the same installer built as VERSION, which the portal serves.
set -uo pipefail
run="$1" prefix="$2" bin="$3" portal_script="$4" portal_binary="$5" upgrade="$6" version="$7"
# shellcheck source=cycle-lib.sh
source "$(dirname "$0")/cycle-lib.sh"
last_upgrade="$settings/Upgrade/LastUpgrade.ini"
start_portal --current-version "$version"
cp "$upgrade" "$work/portal/data/Videvezazev.exe"
# Requests of the log in order: $1 before $2 (fixed texts).
in_order() {
  local first second
  first=$(grep -n -F -- "$1" "$log" | head -n 1 | cut -d: -f1)
  second=$(grep -n -F -- "$2" "$log" | tail -n 1 | cut -d: -f1)
  [ -n "$first" ] && [ -n "$second" ] && [ "$first" -lt "$second" ]
}
last_upgrade_is() { ini_text "$last_upgrade" | grep -qx "lastUpgradeVer=$1"; }
state_is() { ini_text "$last_upgrade" | grep -qx "$1=$2"; }
no_bad_version() { ! ini_text "$last_upgrade" | grep -q "^badVersion=."; }
# One install; the second client's image renamed aside while it still runs.
one_install() { [ "$(installed_files)" = "TovraHavlen-replaced.exe TovraHavlen.exe uninst.exe " ]; }
# Starts the installed client in the background until it has a window.
start_in_background() {
  "$run" "$prefix" "$install/TovraHavlen.exe" &
  "$run" "$prefix" "$bin/th_client_wait.exe" open >/dev/null
}

"$run" "$prefix" "$bin/TovraHavlenSetup.exe" /S
check "installed" test -f "$install/TovraHavlen.exe"
check "install run reported" wait_log "e3=$mark&[^\"]*&at=2\""
check "install run ended" clients_gone wait
guid=$(ini_value GUID)
installed_client=$(md5sum <"$install/TovraHavlen.exe")
# Another client of the install runs on through the update (several may run at once).
check "second client runs" start_in_background

# The client ends by itself once it has started the installer.
status=0
timeout 60 "$run" "$prefix" "$bin/th_scripted_client.exe" || status=$?
check "client closed itself for the update (status $status)" [ "$status" -eq 0 ]
check "version file read" in_order '"path":"/Velmora/mrvl/official/app.ini"' \
  '"path":"/Velmora/mrvl/official/Videvezazev.exe"'
check "updated client started" wait_log "\"path\":\"/mrvl/wd/index.html\".*frm=$mark" 2
check "version recorded once installed" last_upgrade_is "$version"
check "new version installed" [ "$(reg_value "$uninstall_key" DisplayVersion)" = "$version" ]
check "new version confirmed by a healthy start" path_gone "$install/prev"
check "nothing pending" state_is pendingVersion ""
check "one install after the update" one_install
check "second client still runs on its image" \
  [ "$(md5sum <"$install/TovraHavlen-replaced.exe")" = "$installed_client" ]
check "no install report from the update" report_count_is 2 1
check "settings kept across the update" [ "$(ini_value GUID)" = "$guid" ]
check "both clients close" clients_gone close
updated_client=$(md5sum <"$install/TovraHavlen.exe")

# The portal goes down (every host of the client points at a closed port); the
# same version is handed over again and started three times: its login page
# never loads, and it stays.
port=$(cat "$work/portal/port")
sed -i "s/127\.0\.0\.1:$port\r/127.0.0.1:9\r/" "$ini"
check "portal down for the client" [ "$(grep -c '127.0.0.1:9' "$ini")" -eq 7 ]
"$run" "$prefix" "$upgrade" /S /ZUUPGRADE
check "on trial again" test -f "$install/prev/TovraHavlen.exe"
check "installer's start runs without its portal" "$run" "$prefix" "$bin/th_client_wait.exe" open
check "first start without portal closes" clients_gone close
check "second start without portal" start_in_background
check "second start closes" clients_gone close
check "third start without portal" start_in_background
check "third start closes" clients_gone close
check "the version stays" [ "$(md5sum <"$install/TovraHavlen.exe")" = "$updated_client" ]
check "no bad version" no_bad_version
check "nothing pending after the starts" state_is pendingVersion ""
check "nothing moved aside" absent "$install/failed"
check "previous files let go" absent "$install/prev"
check "replaced image removed once its client ended" absent "$install/TovraHavlen-replaced.exe"
check "no request reached the portal" [ "$(grep -c -F '"path":"/mrvl/wd/index.html"' "$log")" -eq 2 ]
sed -i "s/127\.0\.0\.1:9\r/127.0.0.1:$port\r/" "$ini"

"$run" "$prefix" "$install/uninst.exe" /S
check_removed
check "uninstall report's query" report_query_exact 6 "&e7=1"
[ "$failures" -eq 0 ] && echo "self-update-cycle: $version found, installed and started; uninstalled"
exit "$failures"
