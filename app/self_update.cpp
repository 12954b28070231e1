#include "app/self_update.h"

#include "app/data_folder.h"
#include "app/global_module.h"
#include "forms/messages.h"
#include "app/os_query.h"
#include "app/settings.h"
#include "base/scoped_handle.h"
#include "net/update/installer_launch.h"
#include "net/update/installer_seal.h"
#include "net/update/manifest_text.h"
#include "net/update/update_key.h"
#include "net/update/update_manifest.h"
#include "net/update/version_rules.h"

#include <ctime>
#include <mutex>
#include <string>

namespace {

constexpr wchar_t kVersionSection[] = L"version";

// The verified manifest, kept from the evaluation of the version file to the
// installer's completion, which may run on the other worker.
std::mutex g_manifestLock;
VerifiedManifest g_manifest;

void SetManifest(const VerifiedManifest& manifest) {
    const std::lock_guard<std::mutex> guard(g_manifestLock);
    g_manifest = manifest;
}

VerifiedManifest GetManifest() {
    const std::lock_guard<std::mutex> guard(g_manifestLock);
    return g_manifest;
}

// The update did not happen: the login screen the prompt hid comes back.
void ShowLoginScreenAgain(CGlobalModule* module) {
    ShowWindow(module->m_formBack.GetHwnd(), SW_SHOW);
    ShowWindow(module->m_formLogin.GetHwnd(), SW_SHOW);
}

// The version file's bytes, one past the largest a version file may be, so that
// a file that grew after its download is refused as too large.
bool ReadVersionFileBytes(const std::wstring& path, std::string* bytes) {
    const ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    if (!file.valid()) return false;
    bytes->assign(kVersionFileMaxBytes + 1, '\0');
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes->data(), static_cast<DWORD>(bytes->size()), &got, nullptr))
        return false;
    bytes->resize(got);
    return true;
}

std::wstring Widen(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// The installer's address: as signed when absolute, otherwise a path on the
// version file's own scheme, host and port.
std::wstring InstallerUrl(const std::string& signedUrl, const std::wstring& versionFileUrl) {
    if (signedUrl[0] != '/') return Widen(signedUrl);
    const size_t scheme = versionFileUrl.find(L"://");
    if (scheme == std::wstring::npos) return std::wstring();
    const size_t path = versionFileUrl.find_first_of(L"/?#", scheme + 3);
    return versionFileUrl.substr(0, path) + Widen(signedUrl);
}

}  // namespace

void OnDownloadFinished(int result, CGlobalModule* module, int tag, DownloadTask* task) {
    switch (tag) {
        case TAG_VERSIONFILE:
            if (result == DL_OK) CheckVersionFile(module, task->strSavePath);
            break;
        case TAG_UPGRADER:
            // The windows belong to the user-interface thread: it takes over.
            PostMessageW(module->m_formLogin.GetHwnd(), UM_UPDATEDOWNLOADED,
                         result == DL_OK ? 1 : 0, 0);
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
    std::string bytes;
    const bool read = ReadVersionFileBytes(path, &bytes);
    // The file is read once; what the update acts on is only what was verified.
    DeleteFileW(path.c_str());
    if (!read) return;
    const ManifestCheck check =
        VerifyManifest(bytes, UpdatePublicKeys(), static_cast<std::int64_t>(std::time(nullptr)));
    if (check.verdict != ManifestVerdict::Verified) return;
    const VerifiedManifest& manifest = check.manifest;
    const std::wstring last =
        IniReadString(kVersionSection, L"lastUpgradeVer", L"", GetLastUpgradeIniPath());
    if (!ShouldOfferVersion(manifest.versionComponents, last, Widen(manifest.upgradeRange))) return;
    if (InstallerUrl(manifest.url, module->m_strVersionCheckUrl).empty()) return;
    SetManifest(manifest);
    PostMessageW(module->m_formLogin.GetHwnd(), UM_UPDATEOFFER, 0, 0);
}

void OfferUpdate(CGlobalModule* module) {
    // Closing the client under a running game would lose the player's session.
    if (module->m_bGameOpen) return;
    const VerifiedManifest manifest = GetManifest();
    const std::wstring installerUrl = InstallerUrl(manifest.url, module->m_strVersionCheckUrl);
    if (installerUrl.empty()) return;
    module->m_strLastUpgradeVer = Widen(manifest.version);

    const HWND login = module->m_formLogin.GetHwnd();
    const std::wstring text = L"检测到最新版本[" + module->m_strLastUpgradeVer + L"]，确认更新！";
    MessageBoxW(login, text.c_str(), L"升级提醒", MB_OK);
    // The box's loop kept the login page running: the player may have entered a
    // game meanwhile, and that game stays.
    if (module->m_bGameOpen) return;
    ShowWindow(login, SW_HIDE);
    ShowWindow(module->m_formBack.GetHwnd(), SW_HIDE);
    if (!module->DownloadUpgrader(installerUrl, manifest.size)) ShowLoginScreenAgain(module);
}

void OnInstallerDownloaded(CGlobalModule* module, bool complete) {
    const std::wstring path = GetUpgraderPath();
    if (!complete) {
        ShowLoginScreenAgain(module);
        return;
    }
    // A game opened while the installer came in is not closed for it.
    if (module->m_bGameOpen) {
        DeleteFileW(path.c_str());
        return;
    }
    StartUpgrader(module, path);
}

void StartUpgrader(CGlobalModule* module, const std::wstring& path) {
    const VerifiedManifest manifest = GetManifest();
    CSealedInstaller installer;
    const bool sealed = installer.Seal(path, GetUpgradeFolder(), manifest.size, manifest.sha256);
    // The download is never started itself; a rejected one must not be either.
    DeleteFileW(path.c_str());
    if (!sealed || !LaunchInstaller(installer.Path(), IsProcessElevated())) {
        ShowLoginScreenAgain(module);
        return;
    }
    // Only a verified version is recorded, and it is above the one recorded before.
    IniWriteString(kVersionSection, L"lastUpgradeVer", Widen(manifest.version),
                   GetLastUpgradeIniPath());
    PostMessageW(module->m_formLogin.GetHwnd(), UM_CLOSELOGIN, 0, 0);
}
