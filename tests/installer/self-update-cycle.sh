#!/usr/bin/env bash
# The self-update closed under wine64: an installed client finds a newer version on
# the demo portal, the prompt is answered, the client downloads the real installer
# of that version, checks its seal and starts it with the silent-upgrade switches;
# the installer keeps the client's files in prev\, records the new version as on
# trial, replaces the files and starts the client again, which asks the portal for
# its login page. The player's settings stay; an uninstall at the end
# leaves nothing behind.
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
# The previous version stays in prev\ until the new one has shown its login page.
one_install() { [ "$(installed_files)" = "TovraHavlen.exe prev uninst.exe " ]; }
trial_of() { ini_text "$last_upgrade" | grep -qx "pendingVersion=$1"; }

"$run" "$prefix" "$bin/TovraHavlenSetup.exe" /S
check "installed" test -f "$install/TovraHavlen.exe"
check "install run reported" wait_log "e3=$mark&[^\"]*&at=2\""
check "install run ended" clients_gone wait
guid=$(ini_value GUID)

# The client ends by itself once it has started the installer.
status=0
timeout 60 "$run" "$prefix" "$bin/th_scripted_client.exe" || status=$?
check "client closed itself for the update (status $status)" [ "$status" -eq 0 ]
check "version file read" in_order '"path":"/Velmora/mrvl/official/app.ini"' \
  '"path":"/Velmora/mrvl/official/Videvezazev.exe"'
check "version recorded as handed over" last_upgrade_is "$version"
check "updated client started" wait_log "\"path\":\"/mrvl/wd/index.html\".*frm=$mark"
check "new version installed" [ "$(reg_value "$uninstall_key" DisplayVersion)" = "$version" ]
check "one install after the update" one_install
check "previous version kept" test -f "$install/prev/TovraHavlen.exe"
check "new version on trial" trial_of "$version"
check "no install report from the update" report_count_is 2 1
check "settings kept across the update" [ "$(ini_value GUID)" = "$guid" ]
check "updated client closes" clients_gone close

"$run" "$prefix" "$install/uninst.exe" /S
check_removed
check "uninstall report's query" report_query_exact 6 "&e7=1"
[ "$failures" -eq 0 ] && echo "self-update-cycle: $version found, installed and started; uninstalled"
exit "$failures"
