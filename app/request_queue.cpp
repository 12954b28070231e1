#include "app/data_folder.h"
#include "app/self_update.h"
#include "app/global_module.h"
#include "base/temp_folder.h"
#include "net/update/manifest_text.h"

#include <atomic>

namespace {

// A report's answer is a tiny picture or a line of text; it is never kept.
constexpr long long kReportAnswerMaxBytes = 1024 * 1024;

// The stall time-out restarts with every byte, so a server that drips its answer
// could hold a request for as long as it likes. A report and the version file are
// small: each has a whole-request bound of seconds, so an install or uninstall
// run (which waits for its report) ends in well under a minute whatever the
// server does, and a version check never holds a worker for long.
constexpr DWORD kReportBoundMs = 20 * 1000;
constexpr DWORD kVersionFileBoundMs = 30 * 1000;

// The installer's whole download may take a minute plus its signed size at the
// slowest rate worth waiting for; a stall (no byte for the receive time-out)
// ends it sooner.
constexpr unsigned long long kInstallerBaseMs = 60 * 1000;
constexpr unsigned long long kSlowestBytesPerSecond = 16 * 1024;
constexpr unsigned long long kLongestMs = 0xFFFFFFF0ull;

constexpr int kInstallerRetries = 2;

DWORD InstallerBoundMs(unsigned long long size) {
    const unsigned long long ms = kInstallerBaseMs + size / kSlowestBytesPerSecond * 1000;
    return static_cast<DWORD>(ms < kLongestMs ? ms : kLongestMs);
}

}  // namespace

void CGlobalModule::StartVersionCheck() {
    static std::atomic<bool> s_bQueued{false};
    if (s_bQueued || !m_pDownloadManager) return;
    DownloadTask task;
    task.strUrl = m_strVersionCheckUrl;
    task.strSavePath = GetUpgradeFolder();
    task.nTag = TAG_VERSIONFILE;
    task.bAppendUrlName = 1;
    task.nMaxBytes = static_cast<long long>(kVersionFileMaxBytes);
    task.nTotalMs = kVersionFileBoundMs;
    // Without a data folder there is nowhere to keep the file.
    if (task.strSavePath.empty()) return;
    QueueTask(task);
    s_bQueued = true;
}

bool CGlobalModule::DownloadUpgrader(const std::wstring& url, unsigned long long size) {
    DownloadTask task;
    task.strUrl = url;
    task.strSavePath = GetUpgraderPath();
    task.nTag = TAG_UPGRADER;
    task.nExactBytes = static_cast<long long>(size);
    task.nTotalMs = InstallerBoundMs(size);
    // A download that breaks off goes on from where it stopped; the seal checks
    // the whole file.
    task.nRetry = kInstallerRetries;
    task.bResume = 1;
    if (task.strSavePath.empty()) return false;
    return QueueTask(task);
}

bool CGlobalModule::SubmitReport(const std::wstring& url, const std::wstring& fileName, int tag) {
    DownloadTask task;
    task.strUrl = url;
    task.nTag = tag;
    // The answer is not used: without a temp folder the request goes out unsaved.
    const std::wstring temp = GetTempFolder();
    if (!temp.empty()) {
        task.strSavePath = temp + fileName;
        task.bAppendUrlName = fileName.empty() ? 1 : 0;
    }
    task.nMaxBytes = kReportAnswerMaxBytes;
    task.nTotalMs = kReportBoundMs;
    return QueueTask(task);
}

int CGlobalModule::OnDownloadEvent(void* user, int tag, int event, int result, LONG_PTR extra) {
    CGlobalModule* module = static_cast<CGlobalModule*>(user);
    if (event == DL_FINISHED) {
        OnDownloadFinished(result, module, tag, reinterpret_cast<DownloadTask*>(extra));
    } else if (event == DL_PROGRESS && tag == TAG_UPGRADER) {
        OnInstallerProgress(module, static_cast<int>(extra));
    }
    return 0;
}

bool CGlobalModule::QueueTask(DownloadTask task) {
    if (!m_pDownloadManager || !m_pDownloadManager->Start()) return false;
    task.pfnCallback = &CGlobalModule::OnDownloadEvent;
    task.pUserData = this;
    return m_pDownloadManager->AddTask(task) != 0;
}
