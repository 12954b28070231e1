#include "app/self_update.h"

#include "app/data_folder.h"
#include "app/global_module.h"
#include "forms/messages.h"
#include "app/os_query.h"
#include "app/settings.h"
#include "net/update/installer_launch.h"
#include "net/update/installer_seal.h"
#include "net/update/update_key.h"
#include "net/update/version_rules.h"

#include <mutex>

namespace {

constexpr wchar_t kVersionSection[] = L"version";

// What the version file said the installer must be; kept from the evaluation of
// the version file to the installer's completion, which may run on the other
// worker.
std::mutex g_sealLock;
InstallerSeal g_seal;

void SetSeal(const InstallerSeal& seal) {
    const std::lock_guard<std::mutex> guard(g_sealLock);
    g_seal = seal;
}

InstallerSeal GetSeal() {
    const std::lock_guard<std::mutex> guard(g_sealLock);
    return g_seal;
}

// The update did not happen: the login screen the prompt hid comes back.
void ShowLoginScreenAgain(CGlobalModule* module) {
    ShowWindow(module->m_formBack.GetHwnd(), SW_SHOW);
    ShowWindow(module->m_formLogin.GetHwnd(), SW_SHOW);
}

}  // namespace

void OnDownloadFinished(int result, CGlobalModule* module, int tag, DownloadTask* task) {
    switch (tag) {
        case TAG_VERSIONFILE:
            if (result == DL_OK) CheckVersionFile(module, task->strSavePath);
            break;
        case TAG_UPGRADER:
            if (result == DL_OK) {
                StartUpgrader(module, task->strSavePath);
            } else {
                ShowLoginScreenAgain(module);
            }
            break;
        case TAG_INSTALLREPORT:
        case TAG_UNINSTALLREPORT:
            PostMessageW(module->m_formLogin.GetHwnd(), UM_CLOSELOGIN, 0, 0);
            break;
        default:
            break;
    }
}

void CheckVersionFile(CGlobalModule* module, const std::wstring& path) {
    const std::wstring current = IniReadString(kVersionSection, L"currentversion", L"", path);
    const std::wstring range = IniReadString(kVersionSection, L"upgraderange", L"", path);
    const std::wstring last =
        IniReadString(kVersionSection, L"lastUpgradeVer", L"", GetLastUpgradeIniPath());
    module->m_strLastUpgradeVer = current;
    if (!ShouldOfferUpgrade(current, last, range)) return;
    // Closing the client under a running game would lose the player's session.
    if (module->m_bGameOpen) return;
    InstallerSeal seal;
    seal.sha256 = IniReadString(kVersionSection, L"sha256", L"", path);
    seal.signature = IniReadString(kVersionSection, L"signature", L"", path);
    SetSeal(seal);

    const HWND login = module->m_formLogin.GetHwnd();
    const std::wstring text = L"检测到最新版本[" + current + L"]，确认更新！";
    MessageBoxW(login, text.c_str(), L"升级提醒", MB_OK);
    ShowWindow(login, SW_HIDE);
    ShowWindow(module->m_formBack.GetHwnd(), SW_HIDE);
    if (!module->DownloadUpgrader()) ShowLoginScreenAgain(module);
}

void StartUpgrader(CGlobalModule* module, const std::wstring& path) {
    if (!InstallerSealHolds(path, GetSeal(), UpdatePublicKey())) {
        // Not the installer that was announced: it must not be started later either.
        DeleteFileW(path.c_str());
        ShowLoginScreenAgain(module);
        return;
    }
    if (!LaunchInstaller(path, IsProcessElevated())) {
        ShowLoginScreenAgain(module);
        return;
    }
    IniWriteString(kVersionSection, L"lastUpgradeVer", module->m_strLastUpgradeVer,
                   GetLastUpgradeIniPath());
    PostMessageW(module->m_formLogin.GetHwnd(), UM_CLOSELOGIN, 0, 0);
}
