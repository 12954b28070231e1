; The client's installer: a per-user install into the user's application data,
; without administrator rights.
;   TovraHavlenSetup.exe            install, then the client reports it (/setupsucc)
;   TovraHavlenSetup.exe /S         the same, silently
;   TovraHavlenSetup.exe /ZUUPGRADE the client's self-update: silent, waits for the
;                                   client to close, keeps its files in prev\,
;                                   replaces them, starts it
; An update is a transaction: the files it replaces are kept in prev\ and the new
; version is recorded as pending in the client's LastUpgrade.ini, section "state".
; The client counts every start of the pending version until one is healthy, then
; removes prev\; after three failed starts in a row it puts prev\ back (moving
; the failed files into failed\) and never takes that version again.
; Once all its files are in place the installer records its version as installed
; ("lastUpgradeVer", section "version"): an install that stops records nothing, and
; the client offers the version again.
; Clients that still run after the wait (several may run at once) keep running
; from their image, renamed aside to ${CLIENT_ASIDE}; the next install, the client's
; next healthy start or the uninstaller removes it.
; The installer removes only files it put in place, never a folder's whole content:
; the install folder is the player's choice.
; Built by CMake with makensis: -DEXE=<client> -DOUTFILE=<installer>
; -DVERSION=<a.b.c.d> -DTARGET=<x86-unicode|amd64-unicode> -DICON=<client's icon>
; -DSIGN=<signing command, run on the finished installer and uninstaller>.
Unicode true
Target ${TARGET}
RequestExecutionLevel user
; Sharp on screens of any scale, like the client.
ManifestDPIAware true
SetCompressor /SOLID lzma
!finalize '${SIGN} "%1"'
!uninstfinalize '${SIGN} "%1"'

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "MUI2.nsh"

!define PRODUCT "Morvale"
!define CLIENT "TovraHavlen.exe"
; The running client's image, renamed aside so that its file can be replaced.
!define CLIENT_ASIDE "TovraHavlen-replaced.exe"
!define WINDOW_CLASS "TovraHavlen"
!define SETTINGS_KEY "Software\Velmora\Morvale"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvale"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The client lists itself here for the newest document mode of its pages.
!define EMULATION_KEY "Software\Microsoft\Internet Explorer\Main\FeatureControl\FEATURE_BROWSER_EMULATION"
!define ABOUT_URL "http://www.velmora.com/mrvl.html"
!define HELP_URL "http://www.velmora.com/kefu.html?gid=1042"
; The client's settings folder and its update record.
!define UPGRADE_INI "$APPDATA\Velmora游戏\mrvl\Upgrade\LastUpgrade.ini"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "Velmora ${PRODUCT} ${VERSION}"
; Beside the client's settings folder ("Velmora游戏\mrvl"), never inside it: removing
; the program never removes the player's settings.
InstallDir "$APPDATA\Velmora游戏\${PRODUCT}"
InstallDirRegKey HKCU "${SETTINGS_KEY}" "InstallDir"
VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "CompanyName" "Velmora"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Velmora"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The finish page can start the client for a first look (a normal start; the
; install run that reports the install has already been started).
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "启动 ${PRODUCT}"
!define MUI_FINISHPAGE_RUN_FUNCTION StartClient
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Var Upgrade

; Waits up to ten seconds for every client window to close; false when one stays.
!macro WaitForClientToClose result
    StrCpy ${result} 0
    ${For} $R9 1 20
        FindWindow $R8 "${WINDOW_CLASS}"
        ${If} $R8 == 0
            StrCpy ${result} 1
            ${Break}
        ${EndIf}
        Sleep 500
    ${Next}
!macroend

Function .onInit
    StrCpy $Upgrade 0
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/ZUUPGRADE" $R1
    ${IfNot} ${Errors}
        StrCpy $Upgrade 1
        SetSilent silent
    ${EndIf}
FunctionEnd

; Removes the program's files that an update kept in a folder under the install
; folder, then the folder when nothing else is in it.
!macro RemoveKeptFiles folder
    Delete "$INSTDIR\${folder}\${CLIENT}"
    Delete "$INSTDIR\${folder}\uninst.exe"
    RMDir "$INSTDIR\${folder}"
!macroend

; Nothing of an update is pending for this install.
!macro ForgetPendingUpdate
    DeleteINIStr "${UPGRADE_INI}" "state" "pendingVersion"
    DeleteINIStr "${UPGRADE_INI}" "state" "installFolder"
    DeleteINIStr "${UPGRADE_INI}" "state" "failedStarts"
!macroend

; Keeps the installed version's files in prev\ for the update that replaces them;
; false when they could not be kept. While an earlier update is still on trial,
; prev\ holds the last version that showed its login page, and stays.
Function KeepPreviousVersion
    ReadINIStr $R1 "${UPGRADE_INI}" "state" "pendingVersion"
    ${If} $R1 != ""
    ${AndIf} ${FileExists} "$INSTDIR\prev\${CLIENT}"
        Push 1
        Return
    ${EndIf}
    !insertmacro RemoveKeptFiles prev
    ${IfNot} ${FileExists} "$INSTDIR\${CLIENT}"
        Push 0
        Return
    ${EndIf}
    ClearErrors
    CreateDirectory "$INSTDIR\prev"
    CopyFiles /SILENT "$INSTDIR\${CLIENT}" "$INSTDIR\prev"
    ${If} ${FileExists} "$INSTDIR\uninst.exe"
        CopyFiles /SILENT "$INSTDIR\uninst.exe" "$INSTDIR\prev"
    ${EndIf}
    ${If} ${Errors}
        !insertmacro RemoveKeptFiles prev
        Push 0
    ${Else}
        Push 1
    ${EndIf}
FunctionEnd

; Puts the pending record read into $R5 (version), $R6 (folder) and $R7 (count)
; back: an install that stops leaves the record as it found it.
!macro RestorePendingRecord
    ${If} $R5 == ""
        !insertmacro ForgetPendingUpdate
    ${Else}
        WriteINIStr "${UPGRADE_INI}" "state" "pendingVersion" "$R5"
        WriteINIStr "${UPGRADE_INI}" "state" "installFolder" "$R6"
        WriteINIStr "${UPGRADE_INI}" "state" "failedStarts" "$R7"
    ${EndIf}
!macroend

Section "Install"
    ; The self-update starts this installer just before the client closes; other
    ; clients may run on.
    !insertmacro WaitForClientToClose $R4
    SetOutPath "$INSTDIR"
    ; What an earlier install moved aside, unless it still runs.
    Delete "$INSTDIR\${CLIENT_ASIDE}"
    ; What an earlier rollback moved aside.
    !insertmacro RemoveKeptFiles failed
    ReadINIStr $R5 "${UPGRADE_INI}" "state" "pendingVersion"
    ReadINIStr $R6 "${UPGRADE_INI}" "state" "installFolder"
    ReadINIStr $R7 "${UPGRADE_INI}" "state" "failedStarts"
    ${If} $Upgrade == 1
        Call KeepPreviousVersion
        Pop $R0
        ; Recorded before the files change: an update stopped half-way is still on
        ; trial, and can go back. Without the previous files there is no way back.
        ${If} $R0 == 1
            WriteINIStr "${UPGRADE_INI}" "state" "pendingVersion" "${VERSION}"
            WriteINIStr "${UPGRADE_INI}" "state" "installFolder" "$INSTDIR"
            WriteINIStr "${UPGRADE_INI}" "state" "failedStarts" "0"
        ${Else}
            !insertmacro ForgetPendingUpdate
        ${EndIf}
    ${Else}
        ; An install by hand is the player's choice: nothing to go back to.
        !insertmacro RemoveKeptFiles prev
        !insertmacro ForgetPendingUpdate
    ${EndIf}
    ; A client still running keeps its image under another name; the system lets
    ; a running program's file be renamed, not replaced.
    ${If} $R4 == 0
    ${AndIf} ${FileExists} "$INSTDIR\${CLIENT}"
        ClearErrors
        Rename "$INSTDIR\${CLIENT}" "$INSTDIR\${CLIENT_ASIDE}"
        ${If} ${Errors}
            !insertmacro RestorePendingRecord
            ; Said even in a silent install: an update never stops without a word.
            MessageBox MB_ICONSTOP|MB_OK "${PRODUCT} 客户端仍在运行，无法更新。请关闭所有客户端后再试。"
            Abort
        ${EndIf}
    ${EndIf}
    ; A file that cannot be replaced stops the install before anything records it.
    ClearErrors
    File "/oname=${CLIENT}" "${EXE}"
    ${If} ${Errors}
        ${If} ${FileExists} "$INSTDIR\${CLIENT_ASIDE}"
        ${AndIfNot} ${FileExists} "$INSTDIR\${CLIENT}"
            Rename "$INSTDIR\${CLIENT_ASIDE}" "$INSTDIR\${CLIENT}"
        ${EndIf}
        !insertmacro RestorePendingRecord
        MessageBox MB_ICONSTOP|MB_OK "无法写入 $INSTDIR\${CLIENT}。"
        Abort
    ${EndIf}
    WriteUninstaller "$INSTDIR\uninst.exe"

    ; An update refreshes the shortcuts the player kept and brings back none that
    ; the player deleted.
    ${If} $Upgrade == 0
    ${OrIf} ${FileExists} "$SMPROGRAMS\${PRODUCT}.lnk"
        CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${CLIENT}"
    ${EndIf}
    ${If} $Upgrade == 0
    ${OrIf} ${FileExists} "$DESKTOP\${PRODUCT}.lnk"
        CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\${CLIENT}"
    ${EndIf}

    WriteRegStr HKCU "${SETTINGS_KEY}" "InstallDir" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${CLIENT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Velmora"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninst.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninst.exe" /S'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${ABOUT_URL}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "HelpLink" "${HELP_URL}"
    ; In KB, as the system's list of programs shows it.
    ${GetSize} "$INSTDIR" "/S=0K" $R0 $R1 $R2
    IntFmt $R0 "0x%08X" $R0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $R0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; Every file is in place: this version is installed and no longer on offer.
    WriteINIStr "${UPGRADE_INI}" "version" "lastUpgradeVer" "${VERSION}"
SectionEnd

Function StartClient
    Exec '"$INSTDIR\${CLIENT}"'
FunctionEnd

Function .onInstSuccess
    ${If} $Upgrade == 1
        Exec '"$INSTDIR\${CLIENT}"'
    ${Else}
        Exec '"$INSTDIR\${CLIENT}" /setupsucc'
    ${EndIf}
FunctionEnd

Section "Uninstall"
    FindWindow $R0 "${WINDOW_CLASS}"
    ${If} $R0 != 0
        MessageBox MB_ICONSTOP|MB_OK "请先关闭 ${PRODUCT} 客户端，再卸载。" /SD IDOK
        Abort
    ${EndIf}
    ; The client reports the uninstall and ends by itself.
    ExecWait '"$INSTDIR\${CLIENT}" /uninstallsucc'
    DeleteRegValue HKCU "${RUN_KEY}" "Morvale"
    DeleteRegValue HKCU "${EMULATION_KEY}" "${CLIENT}"

    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$DESKTOP\${PRODUCT}.lnk"
    Delete "$INSTDIR\${CLIENT}"
    Delete "$INSTDIR\uninst.exe"
    Delete "$INSTDIR\${CLIENT_ASIDE}"
    !insertmacro RemoveKeptFiles prev
    !insertmacro RemoveKeptFiles failed
    !insertmacro ForgetPendingUpdate
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "Software\Velmora"
SectionEnd
