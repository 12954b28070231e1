#include "app/self_update.h"

#include "app/data_folder.h"
#include "app/global_module.h"
#include "forms/messages.h"
#include "app/os_query.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/update_trial.h"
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

// The update did not happen: the login screen the prompt hid comes back, with
// the reason beside it.
void ShowLoginScreenAgain(CGlobalModule* module, const wchar_t* reason) {
    module->m_bUpdateDownloading = false;
    ShowWindow(module->m_formBack.GetHwnd(), SW_SHOW);
    ShowWindow(module->m_formLogin.GetHwnd(), SW_SHOW);
    module->m_formUpdate.ShowNotice(reason);
}

bool EnsureUpdateForm(CGlobalModule* module) {
    return module->m_formUpdate.CreateForm(module->m_szWindowClass, module->m_szTitle,
                                           module->m_hInstance, module->m_formLogin.GetHwnd());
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

void OnInstallerProgress(CGlobalModule* module, int percent) {
    // Every read reports; the window hears only of a new percentage.
    if (module->m_nUpdatePercent.exchange(percent) == percent) return;
    PostMessageW(module->m_formLogin.GetHwnd(), UM_UPDATEPROGRESS, static_cast<WPARAM>(percent), 0);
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
    // The installer's edition never offers a version again once installed; the
    // package's edition names each version once.
    const std::wstring last =
        module->m_updateRoute == UpdateRoute::Installer
            ? IniReadString(kVersionSection, L"lastUpgradeVer", L"", GetLastUpgradeIniPath())
            : IniReadString(SECTION_UPDATE, KEY_NOTICEDVERSION, L"", GetSettingsPath());
    if (!ShouldOfferVersion(manifest.versionComponents, last, Widen(manifest.upgradeRange))) return;
    // A version that failed here and was rolled back is never offered again.
    if (module->m_updateRoute == UpdateRoute::Installer &&
        IsRolledBackVersion(GetLastUpgradeIniPath(), manifest.versionComponents)) {
        return;
    }
    if (InstallerUrl(manifest.url, module->m_strVersionCheckUrl).empty()) return;
    SetManifest(manifest);
    PostMessageW(module->m_formLogin.GetHwnd(), UM_UPDATEOFFER, 0, 0);
}

void OfferUpdate(CGlobalModule* module) {
    const VerifiedManifest manifest = GetManifest();
    if (module->m_updateRoute == UpdateRoute::PackageManager) {
        ShowPackageNotice(module, Widen(manifest.version));
        return;
    }
    // Closing the client under a running game would lose the player's session.
    if (module->m_bGameOpen) return;
    const std::wstring installerUrl = InstallerUrl(manifest.url, module->m_strVersionCheckUrl);
    if (installerUrl.empty() || !EnsureUpdateForm(module)) return;
    module->m_strLastUpgradeVer = Widen(manifest.version);

    const HWND login = module->m_formLogin.GetHwnd();
    const std::wstring text = L"检测到最新版本[" + module->m_strLastUpgradeVer + L"]，确认更新！";
    MessageBoxW(login, text.c_str(), L"升级提醒", MB_OK);
    // The box's loop kept the login page running: the player may have entered a
    // game meanwhile, and that game stays.
    if (module->m_bGameOpen) return;
    ShowWindow(login, SW_HIDE);
    ShowWindow(module->m_formBack.GetHwnd(), SW_HIDE);
    module->m_nUpdatePercent = 0;
    if (!module->DownloadUpgrader(installerUrl, manifest.size)) {
        ShowLoginScreenAgain(module, L"更新下载失败，请稍后再试。");
        return;
    }
    module->m_bUpdateDownloading = true;
    module->m_formUpdate.ShowProgress(0);
}

void ShowPackageNotice(CGlobalModule* module, const std::wstring& version) {
    if (!EnsureUpdateForm(module)) return;
    // Remembered first: a notice is never named twice, even if this run ends now.
    IniWriteString(SECTION_UPDATE, KEY_NOTICEDVERSION, version, GetSettingsPath());
    module->m_formUpdate.ShowNotice(L"新版本 " + version + L" 已发布，请用软件包管理器更新：",
                                    L"sudo apt install --only-upgrade tovrahavlen");
}

void CancelUpdate(CGlobalModule* module) {
    if (!module->m_bUpdateDownloading) return;
    module->m_pDownloadManager->CancelTag(TAG_UPGRADER);
    ShowLoginScreenAgain(module, L"已取消更新。");
}

void OnInstallerDownloaded(CGlobalModule* module, bool complete) {
    const std::wstring path = GetUpgraderPath();
    // A cancelled download's end changes nothing: the login screen is back already.
    if (!module->m_bUpdateDownloading) {
        DeleteFileW(path.c_str());
        return;
    }
    if (!complete) {
        ShowLoginScreenAgain(module, L"更新下载失败，请稍后再试。");
        return;
    }
    // A game opened while the installer came in is not closed for it.
    if (module->m_bGameOpen) {
        module->m_bUpdateDownloading = false;
        module->m_formUpdate.Hide();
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
    if (!sealed) {
        ShowLoginScreenAgain(module, L"更新文件未通过校验，没有安装。");
        return;
    }
    // The copy outlives this run for its installer; the next start removes it.
    RememberInstallerCopy(GetLastUpgradeIniPath(), installer.RelativePath());
    if (!LaunchInstaller(installer.Path(), IsProcessElevated())) {
        ShowLoginScreenAgain(module, L"更新程序没能启动。");
        return;
    }
    // Nothing is recorded yet: the version stays on offer until the installer has
    // put all its files in place, or the new version has started healthy.
    module->m_bUpdateDownloading = false;
    PostMessageW(module->m_formLogin.GetHwnd(), UM_CLOSELOGIN, 0, 0);
}
