#!/usr/bin/env bash
# A failing update rolled back under wine64: the client with the scripted engine is
# installed and updates itself to a newer version whose client dies at start. The
# installer keeps the previous files in prev\ and records the new version as
# pending; its start (dying as the login page loads), the next (dying while its
# static objects are built) and the third each count as failed; the fourth start
# puts the previous version back, which shows its login page, tells the player
# once which version it left and is not offered the failed version again. An
# uninstall at the end leaves nothing behind.
#   rollback-cycle.sh WINE-RUN PREFIX BIN PORTAL-SCRIPT PORTAL-BINARY BASE-SETUP FAILING-SETUP VERSION
# BASE-SETUP installs the scripted client; FAILING-SETUP is the failing client as
# VERSION, which the portal serves.
set -uo pipefail
run="$1" prefix="$2" bin="$3" portal_script="$4" portal_binary="$5" base="$6" failing="$7"
version="$8"
# shellcheck source=cycle-lib.sh
source "$(dirname "$0")/cycle-lib.sh"
last_upgrade="$settings/Upgrade/LastUpgrade.ini"
start_portal --current-version "$version"
cp "$failing" "$work/portal/data/Videvezazev.exe"
state_is() { ini_text "$last_upgrade" | grep -qx "$1=$2"; }
# The restored client's "提示" boxes, written by the scripted client.
notices="$work/notices.txt"
export TH_NOTICE_LOG
TH_NOTICE_LOG=$(windows_path "$notices")
installer_downloads() { grep -c -F '"path":"/Velmora/mrvl/official/Videvezazev.exe"' "$log"; }
version_checks() { grep -c -F '"path":"/Velmora/mrvl/official/app.ini"' "$log"; }
# Starts the installed client and waits for its end; $1 is the status it must end with.
start_installed() {
  local status=0
  timeout 60 "$run" "$prefix" "$install/TovraHavlen.exe" || status=$?
  [ "$status" -eq "$1" ]
}

# The failing version dies before its application object is built.
start_failing_early() { TH_FAIL_AT=static start_installed 3; }

"$run" "$prefix" "$base" /S
check "installed" test -f "$install/TovraHavlen.exe"
check "install run ended" clients_gone wait
scripted_client=$(md5sum <"$install/TovraHavlen.exe")

# The update: the client takes the offer and ends; the installer replaces it and
# starts the failing version, which dies. Each started the next before it ended.
check "client closed itself for the update" start_installed 0
check "installer and the failing version ended" "$run" "$prefix" "$bin/th_programs_wait.exe"
check "failing version installed" [ "$(reg_value "$uninstall_key" DisplayVersion)" = "$version" ]
check "previous version kept" [ "$(md5sum <"$install/prev/TovraHavlen.exe")" = "$scripted_client" ]
check "previous uninstaller kept" test -f "$install/prev/uninst.exe"
check "version pending" state_is pendingVersion "$version"
check "installer's start counted" state_is failedStarts 1

check "second start fails while its static objects are built" start_failing_early
check "third start fails" start_installed 3
check "three failed starts counted" state_is failedStarts 3

# The fourth start goes back and hands over to the previous version.
check "fourth start rolls back" start_installed 0
check "previous version back" [ "$(md5sum <"$install/TovraHavlen.exe")" = "$scripted_client" ]
check "failed version moved aside" test -f "$install/failed/TovraHavlen.exe"
check "previous version's login page shown" wait_log '"path":"/Velmora/mrvl/official/app.ini"' 2
check "version file read" path_gone "$settings/Upgrade/app.ini"
check "failed version recorded" state_is badVersion "$version"
check "nothing pending" state_is pendingVersion ""
check "prev folder used up" absent "$install/prev"
check "player told once which version was left" wait_file_line "$notices" "$version"
check "notice forgotten once told" state_is rollbackNotice ""
check "restored client closes" clients_gone close
check "one notice" [ "$(grep -c . "$notices")" -eq 1 ]
check "failed version not offered again" [ "$(installer_downloads)" -eq 1 ]
check "two version checks" [ "$(version_checks)" -eq 2 ]

"$run" "$prefix" "$install/uninst.exe" /S
check_removed
[ "$failures" -eq 0 ] && echo "rollback-cycle: $version failed three starts and was rolled back"
exit "$failures"
