#!/usr/bin/env bash
# Silent installs and an uninstall of the built installer in the Wine prefix,
# against a demo portal of the test's own:
#   install-cycle.sh WINE-RUN PREFIX BIN PORTAL-SCRIPT PORTAL-BINARY
# The install puts the client, its uninstaller, both shortcuts and the registry
# entries in place and starts the client's install run, whose report reaches the
# portal; a second install over it leaves one clean install; an uninstall while
# the client runs refuses and changes nothing; the uninstall runs the client's
# uninstall report, then removes everything of the program and the
# start-with-Windows value, and leaves the player's settings. An install in a
# folder of the player's choice is updated ("/ZUUPGRADE") in that folder, without
# bringing back a shortcut the player deleted. The removal entry lists the size and
# the portal's addresses; with a throw-away certificate (TH_SIGN_CA) the installed
# client and uninstaller are signed.
set -uo pipefail
run="$1" prefix="$2" bin="$3" portal_script="$4" portal_binary="$5"
# shellcheck source=cycle-lib.sh
source "$(dirname "$0")/cycle-lib.sh"
setup="$bin/TovraHavlenSetup.exe"
one_install() {
  [ "$(installed_files)" = "TovraHavlen.exe uninst.exe " ] &&
    [ "$(cd "$start_menu" && ls -d Morvale* | grep -c .)" -eq 1 ]
}
start_portal

"$run" "$prefix" "$setup" /S
check "client installed" test -f "$install/TovraHavlen.exe"
check "uninstaller written" test -f "$install/uninst.exe"
check "Start-menu shortcut" test -f "$start_link"
check "desktop shortcut" test -f "$desk_link"
check "install folder recorded" has_key "$settings_key"
check "listed for removal" has_key "$uninstall_key"
listed_details() {
  [ $(( $(reg_value "$uninstall_key" EstimatedSize) )) -gt 0 ] &&
    [[ "$(reg_value "$uninstall_key" URLInfoAbout)" == http://* ]] &&
    [[ "$(reg_value "$uninstall_key" HelpLink)" == http://* ]]
}
check "size, about and help addresses listed" listed_details
if [ -n "${TH_SIGN_CA:-}" ]; then
  check "installed client signed" signed "$install/TovraHavlen.exe"
  check "uninstaller signed" signed "$install/uninst.exe"
fi
check "install report sent" wait_log "e3=$mark&[^\"]*&at=2\""
check "install report's query" report_query_exact 2 ""
guid=$(ini_value GUID)

# Over the running install run, which the installer waits for.
"$run" "$prefix" "$setup" /S
check "second install report" wait_log "e3=$mark&[^\"]*&at=2\"" 2
check "install runs ended" clients_gone wait
check "two install reports" report_count_is 2 2
check "one install after two" one_install
check "same installation id" [ "$(ini_value GUID)" = "$guid" ]

# While the client runs, the uninstaller refuses and removes nothing. Run in place
# ("_?="), it returns only when it is done.
"$run" "$prefix" "$install/TovraHavlen.exe" >/dev/null &
check "client running" wait_log "\"path\":\"/mrvl/wd/index.html\".*frm=$mark"
check "client listed for the newest document mode" \
  [ "$(reg_value "$emulation_key" TovraHavlen.exe)" = 0x2af9 ]
"$run" "$prefix" "$install/uninst.exe" /S "_?=$(windows_path "$install")" >/dev/null
check "uninstall refused while the client runs" one_install
check "still listed for removal" has_key "$uninstall_key"
check "no uninstall report while refused" report_count_is 6 0
check "client closes" clients_gone close
wait

"$run" "$prefix" reg add "$run_key" /v Morvale /d x /f >/dev/null
"$run" "$prefix" "$install/uninst.exe" /S
check_removed
check "uninstall report's query" report_query_exact 6 "&e7=1"
check "one uninstall report" report_count_is 6 1
# An install in a folder of the player's choice is updated there, not beside it.
chosen="$prefix/drive_c/Games/Morvale"
"$run" "$prefix" "$setup" /S '/D=C:\Games\Morvale'
check "installed in the chosen folder" test -f "$chosen/TovraHavlen.exe"
check "install run ended" clients_gone wait
# The player deleted the desktop shortcut: the update brings back none.
rm -f "$desk_link"
"$run" "$prefix" "$setup" /S /ZUUPGRADE
check "deleted shortcut not re-created" absent "$desk_link"
check "kept shortcut still there" test -f "$start_link"
check "updated client started" wait_log "\"path\":\"/mrvl/wd/index.html\".*frm=$mark" 2
check "updated client closes" clients_gone close
check "update stayed in the chosen folder" absent "$install"
check "chosen folder recorded" [ "$(reg_value "$settings_key" InstallDir)" = 'C:\Games\Morvale' ]
"$run" "$prefix" "$chosen/uninst.exe" /S
check "chosen folder removed" path_gone "$chosen"
check "registry entries removed after the update" no_key "$settings_key"
[ "$failures" -eq 0 ] && echo "install-cycle: installs, a refused and a real uninstall, an update in a chosen folder"
exit "$failures"
