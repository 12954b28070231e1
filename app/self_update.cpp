#include "app/self_update.h"

#include "app/data_folder.h"
#include "app/os_query.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "app/update_trial.h"
#include "base/scoped_handle.h"
#include "net/update/installer_launch.h"
#include "net/update/installer_seal.h"
#include "net/update/manifest_text.h"
#include "net/update/update_key.h"
#include "net/update/version_rules.h"

#include <ctime>
#include <string>
#include <utility>

namespace {

constexpr wchar_t kVersionSection[] = L"version";

// The installer's download, which the player may cancel.
constexpr int kInstallerTag = 1;

// The installer's whole download may take a minute plus its signed size at the
// slowest rate worth waiting for; a stall (no byte for the receive time-out)
// ends it sooner.
constexpr unsigned long long kInstallerBaseMs = 60 * 1000;
constexpr unsigned long long kSlowestBytesPerSecond = 16 * 1024;
constexpr unsigned long long kLongestMs = 0xFFFFFFF0ull;

constexpr int kInstallerRetries = 2;

// The stall time-out restarts with every byte, so a server that drips its answer
// could hold a request for as long as it likes. The version file is small: its
// whole request has a bound of seconds, so a check never holds a worker for long.
constexpr DWORD kVersionFileBoundMs = 30 * 1000;

DWORD InstallerBoundMs(unsigned long long size) {
    const unsigned long long ms = kInstallerBaseMs + size / kSlowestBytesPerSecond * 1000;
    return static_cast<DWORD>(ms < kLongestMs ? ms : kLongestMs);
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

CSelfUpdate::CSelfUpdate(IUpdateHost& host, IFormHost& formHost, std::wstring versionCheckUrl)
    : m_host(host), m_versionCheckUrl(std::move(versionCheckUrl)), m_form(formHost) {}

void CSelfUpdate::StartVersionCheck() {
    if (m_bCheckQueued) return;
    DownloadTask task;
    task.strUrl = m_versionCheckUrl;
    task.strSavePath = GetUpgradeFolder();
    task.bAppendUrlName = 1;
    task.nMaxBytes = static_cast<long long>(kVersionFileMaxBytes);
    task.nTotalMs = kVersionFileBoundMs;
    // Without a data folder there is nowhere to keep the file.
    if (task.strSavePath.empty()) return;
    task.onFinished = [this](const DownloadResult& result) {
        if (result.code == DL_OK) CheckVersionFile(result.savedPath);
    };
    m_bCheckQueued = m_host.QueueRequest(std::move(task));
}

void CSelfUpdate::CheckVersionFile(const std::wstring& path) {
    std::string bytes;
    const bool read = ReadVersionFileBytes(path, &bytes);
    // The file is read once; what the update acts on is only what was verified.
    DeleteFileW(path.c_str());
    if (!read) return;
    const ManifestCheck check =
        VerifyManifest(bytes, UpdatePublicKeys(), static_cast<std::int64_t>(std::time(nullptr)));
    if (check.verdict != ManifestVerdict::Verified) return;
    const VerifiedManifest& manifest = check.manifest;
    // The installer's edition never offers a version again once handed over; the
    // package's edition names each version once.
    const std::wstring last =
        m_route == UpdateRoute::Installer
            ? IniReadString(kVersionSection, L"lastUpgradeVer", L"", GetLastUpgradeIniPath())
            : IniReadString(SECTION_UPDATE, KEY_NOTICEDVERSION, L"", GetSettingsPath());
    if (!ShouldOfferVersion(manifest.versionComponents, last, Widen(manifest.upgradeRange))) return;
    // A version that failed here and was rolled back is never offered again.
    if (m_route == UpdateRoute::Installer &&
        IsRolledBackVersion(GetLastUpgradeIniPath(), manifest.versionComponents)) {
        return;
    }
    if (InstallerUrl(manifest.url, m_versionCheckUrl).empty()) return;
    // The windows belong to the user-interface thread: it takes over, and keeps
    // the manifest until the installer is started.
    m_host.PostToUi([this, manifest] {
        m_manifest = manifest;
        Offer();
    });
}

void CSelfUpdate::Offer() {
    if (m_route == UpdateRoute::PackageManager) {
        ShowPackageNotice(Widen(m_manifest.version));
        return;
    }
    // Closing the client under a running game would lose the player's session.
    if (m_host.IsGameOpen()) return;
    const std::wstring installerUrl = InstallerUrl(m_manifest.url, m_versionCheckUrl);
    if (installerUrl.empty() || !EnsureWindow()) return;

    const std::wstring text = L"检测到最新版本[" + Widen(m_manifest.version) + L"]，确认更新！";
    MessageBoxW(m_host.LoginWindow(), text.c_str(), L"升级提醒", MB_OK);
    // The box's loop kept the login page running: the player may have entered a
    // game meanwhile, and that game stays.
    if (m_host.IsGameOpen()) return;
    m_host.ShowLoginScreen(false);
    m_nPercent = 0;
    if (!DownloadInstaller(installerUrl, m_manifest.size)) {
        ShowLoginScreenAgain(L"更新下载失败，请稍后再试。");
        return;
    }
    m_bDownloading = true;
    m_form.ShowProgress(0);
}

void CSelfUpdate::ShowPackageNotice(const std::wstring& version) {
    if (!EnsureWindow()) return;
    // Remembered first: a notice is never named twice, even if this run ends now.
    IniWriteString(SECTION_UPDATE, KEY_NOTICEDVERSION, version, GetSettingsPath());
    m_form.ShowNotice(L"新版本 " + version + L" 已发布，请用软件包管理器更新：",
                      L"sudo apt install --only-upgrade tovrahavlen");
}

bool CSelfUpdate::DownloadInstaller(const std::wstring& url, unsigned long long size) {
    DownloadTask task;
    task.strUrl = url;
    task.strSavePath = GetUpgraderPath();
    task.nTag = kInstallerTag;
    task.nExactBytes = static_cast<long long>(size);
    task.nTotalMs = InstallerBoundMs(size);
    // A download that breaks off goes on from where it stopped; the seal checks
    // the whole file.
    task.nRetry = kInstallerRetries;
    task.bResume = 1;
    if (task.strSavePath.empty()) return false;
    task.onProgress = [this](int percent) { OnInstallerProgress(percent); };
    task.onFinished = [this](const DownloadResult& result) {
        const bool complete = result.code == DL_OK;
        m_host.PostToUi([this, complete] { OnInstallerDownloaded(complete); });
    };
    return m_host.QueueRequest(std::move(task));
}

void CSelfUpdate::OnInstallerProgress(int percent) {
    // Every read reports; the window hears only of a new percentage.
    if (m_nPercent.exchange(percent) == percent) return;
    m_host.PostToUi([this, percent] {
        if (m_bDownloading) m_form.SetProgress(percent);
    });
}

void CSelfUpdate::Cancel() {
    if (!m_bDownloading) return;
    m_host.CancelRequests(kInstallerTag);
    ShowLoginScreenAgain(L"已取消更新。");
}

void CSelfUpdate::OnInstallerDownloaded(bool complete) {
    const std::wstring path = GetUpgraderPath();
    // A cancelled download's end changes nothing: the login screen is back already.
    if (!m_bDownloading) {
        DeleteFileW(path.c_str());
        return;
    }
    if (!complete) {
        ShowLoginScreenAgain(L"更新下载失败，请稍后再试。");
        return;
    }
    // A game opened while the installer came in is not closed for it.
    if (m_host.IsGameOpen()) {
        m_bDownloading = false;
        m_form.Hide();
        DeleteFileW(path.c_str());
        return;
    }
    StartInstaller(path);
}

void CSelfUpdate::StartInstaller(const std::wstring& path) {
    CSealedInstaller installer;
    const bool sealed =
        installer.Seal(path, GetUpgradeFolder(), m_manifest.size, m_manifest.sha256);
    // The download is never started itself; a rejected one must not be either.
    DeleteFileW(path.c_str());
    if (!sealed) {
        ShowLoginScreenAgain(L"更新文件未通过校验，没有安装。");
        return;
    }
    // The copy outlives this run for its installer; the next start removes it.
    RememberInstallerCopy(GetLastUpgradeIniPath(), installer.RelativePath());
    if (!LaunchInstaller(installer.Path(), IsProcessElevated())) {
        ShowLoginScreenAgain(L"更新程序没能启动。");
        return;
    }
    // Nothing is recorded yet: the version stays on offer until the installer has
    // put all its files in place, or the new version has started healthy.
    m_bDownloading = false;
    m_host.CloseClient();
}

void CSelfUpdate::ShowLoginScreenAgain(const wchar_t* reason) {
    m_bDownloading = false;
    m_host.ShowLoginScreen(true);
    m_form.ShowNotice(reason);
}

bool CSelfUpdate::EnsureWindow() {
    const ClientWindowClass& windows = m_host.WindowClass();
    // The player's cancel is acted on once the button's own event has returned.
    return m_form.CreateForm(windows.className, windows.title, windows.instance,
                             [this] { m_host.PostToUi([this] { Cancel(); }); });
}
