#include "app/usage_reports.h"

#include "app/hosts.h"
#include "app/install_identity.h"
#include "app/launch_mode.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "base/ansi_text.h"
#include "base/client_version.h"
#include "base/temp_folder.h"
#include "base/url_text.h"
#include "net/identity/machine_hash.h"
#include "net/identity/net_cafe.h"

#include <utility>

namespace {

// The portal's account for this game's outside-page reports.
constexpr const wchar_t* kUnionAccount = L"MRVLHAVLEN";

// A report's answer is a tiny picture or a line of text; it is never kept.
constexpr long long kReportAnswerMaxBytes = 1024 * 1024;

// The stall time-out restarts with every byte, so a server that drips its answer
// could hold a request for as long as it likes. A report is small: its whole
// request has a bound of seconds, so an install or uninstall run (which waits for
// its report) ends in well under a minute whatever the server does.
constexpr DWORD kReportBoundMs = 20 * 1000;

}  // namespace

CUsageReports::CUsageReports(IRequestQueue& queue, ReportSource source)
    : m_queue(queue), m_source(std::move(source)) {}

const StatContext& CUsageReports::Context() {
    if (m_bContextRead) return m_context;
    m_bContextRead = true;
    m_context.strGuid = ReadOrCreateInstallGuid();
    m_context.strInstallTime = ReadOrRecordInstallTime(m_source.now());
    m_context.nInstallType = IniReadInt(SECTION_INSTALL, KEY_INSTALLTYPE, 0);
    m_context.bAutorun = IsAutorunMode(m_source.commandLine);
    m_context.bNetCafe = IsNetCafe();
    m_context.hwHash = ComputeHwHash(m_context.hwHash);
    m_context.macHash = ComputeMacHash(m_context.macHash);
    return m_context;
}

std::wstring CUsageReports::ReportHead() {
    const StatContext& context = Context();
    return L"/ps.gif?id=2&gid=1042&e1=" + context.strClientMark + L"&e2=" +
           EscapeAddressText(m_source.refer) + L"&e3=" + EscapeAddressText(m_source.uid) + L"&e4=" +
           context.strGuid + L"&e5=" + context.hwHash + L"&e6=" + (context.bNetCafe ? L"1" : L"2");
}

std::wstring CUsageReports::ReportTail(int eventKind) {
    const StatContext& context = Context();
    return L"&e8=" + std::to_wstring(CLIENT_VERSION) + L"&e9=" +
           EscapeAddressText(context.strInstallTime) + L"&at=" + std::to_wstring(eventKind);
}

bool CUsageReports::Submit(DownloadTask task, const std::wstring& fileName) {
    // The answer is not used: without a temp folder the request goes out unsaved.
    const std::wstring temp = GetTempFolder();
    if (!temp.empty()) task.strSavePath = temp + fileName;
    task.nMaxBytes = kReportAnswerMaxBytes;
    task.nTotalMs = kReportBoundMs;
    return m_queue.QueueRequest(std::move(task));
}

bool CUsageReports::SendInstallReport(std::function<void()> onDone) {
    DownloadTask task;
    const int kind = Context().nInstallType == 1 ? 3 : 2;
    task.strUrl = HostUrl(Host::Stat, ReportHead() + ReportTail(kind));
    task.onFinished = [onDone = std::move(onDone)](const DownloadResult&) { onDone(); };
    return Submit(std::move(task), L"InstallStat.tmp");
}

bool CUsageReports::SendUninstallReport(std::function<void()> onDone) {
    const std::wstring today = FormatTime(L"%Y-%m-%d", m_source.now());
    const bool sameDay =
        !today.empty() && Context().strInstallTime.find(today) != std::wstring::npos;
    DownloadTask task;
    task.strUrl =
        HostUrl(Host::Stat, ReportHead() + L"&e7=" + (sameDay ? L"1" : L"2") + ReportTail(6));
    task.onFinished = [onDone = std::move(onDone)](const DownloadResult&) { onDone(); };
    return Submit(std::move(task), L"UninstallStat.tmp");
}

void CUsageReports::SendActiveReport() {
    if (m_bActiveSent) return;
    m_bActiveSent = true;
    DownloadTask task;
    task.strUrl = HostUrl(Host::Stat, ReportHead() + ReportTail(Context().bAutorun ? 4 : 5));
    Submit(std::move(task), L"ActiveStat.tmp");
}

void CUsageReports::SendBrowserReport(const std::wstring& page, bool brandBrowser) {
    std::string ansi;
    WideToAnsi(page.c_str(), ansi);
    std::wstring encoded;
    AnsiToWide(UrlEncode(ansi).c_str(), encoded);
    const std::wstring path = std::wstring(brandBrowser ? L"/web/ajax70" : L"/web/ajax71") +
                              L"?uId2=" + kUnionAccount + L"&r=" + encoded + L"&lO=tovragame";
    DownloadTask task;
    task.strUrl = HostUrl(Host::UnionStat, path);
    if (!brandBrowser) {
        Submit(std::move(task), L"ElseBrowser.tmp");
        return;
    }
    // The page's address goes into a header line: it must not be able to end the
    // line or smuggle a blank or a non-ASCII byte onto it.
    task.extraHeaders = L"Referer: " + EscapeAddressText(page) + L"\r\n";
    // The identity cookie goes with the portal's own pages, never to another site.
    if (IsOnPortalHosts(page)) {
        task.cookieUrl = page;
        task.cookieData = Context().macHash.substr(0, 28);
    }
    Submit(std::move(task), L"VelmoraBrowser.tmp");
}
