/*
 * Builds and queues the usage reports. StatContext::Init fills the shared fields once per process:
 * install identity, install type, autorun and net-cafe flags, and machine and adapter hashes. Each
 * "/ps.gif" report is ReportHead, then fields that depend on the event, then ReportTail. Each
 * report is handed to CGlobalModule::SubmitReport with its own temp file name and tag.
 * SendBrowserReport goes to the union statistics host instead, with the outside page's address
 * encoded.
 */
#include "app/stat_context.h"

#include "base/ansi_text.h"
#include "base/client_version.h"
#include "app/self_update.h"
#include "app/global_module.h"
#include "app/hosts.h"
#include "app/install_identity.h"
#include "app/launch_mode.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "base/url_text.h"
#include <mutex>
#include "net/identity/machine_hash.h"
#include "net/identity/net_cafe.h"

namespace {

// The portal's account for this game's outside-page reports.
constexpr const wchar_t* kUnionAccount = L"MRVLHAVLEN";

// The fields both "/ps.gif" templates start with, up to and including "e6".
std::wstring ReportHead(const StatContext& context, const CGlobalModule& module) {
    // Refer and UID pass through EscapeAddressText. The client mark, GUID and machine hash are
    // joined as they are. e6 is "1" in a net cafe and "2" elsewhere.
    return L"/ps.gif?id=2&gid=1042&e1=" + context.strClientMark + L"&e2=" +
           EscapeAddressText(module.m_strRefer) + L"&e3=" + EscapeAddressText(module.m_strUid) +
           L"&e4=" + context.strGuid + L"&e5=" + context.hwHash + L"&e6=" +
           (context.bNetCafe ? L"1" : L"2");
}

// "at" carries the event kind: 2 or 3 for install, 4 or 5 for active, 6 for uninstall.
std::wstring ReportTail(const StatContext& context, int eventKind) {
    return L"&e8=" + std::to_wstring(CLIENT_VERSION) + L"&e9=" +
           EscapeAddressText(context.strInstallTime) + L"&at=" + std::to_wstring(eventKind);
}

}  // namespace

void StatContext::Init(const CGlobalModule& module) {
    // The flag is set first, so later calls return before anything is read again.
    if (bInitialised) return;
    bInitialised = true;
    strGuid = ReadOrCreateInstallGuid();
    strInstallTime = ReadOrRecordInstallTime(module.m_env.now());
    nInstallType = IniReadInt(SECTION_INSTALL, KEY_INSTALLTYPE, 0);
    bAutorun = IsAutorunMode(module.m_env.commandLine);
    bNetCafe = IsNetCafe();
    // Both hashes are computed into locals outside the lock. Only the moves into the fields happen
    // under m_outsideLock.
    std::wstring machine = ComputeHwHash(hwHash);
    std::wstring adapter = ComputeMacHash(macHash);
    // Workers take the adapter hash with the brand-browser report's referer.
    const std::lock_guard<std::mutex> guard(module.m_outsideLock);
    hwHash = std::move(machine);
    macHash = std::move(adapter);
}

bool StatContext::SendInstallReport(CGlobalModule& module) {
    Init(module);
    const std::wstring url = HostUrl(
        Host::Stat, ReportHead(*this, module) + ReportTail(*this, nInstallType == 1 ? 3 : 2));
    return module.SubmitReport(url, L"InstallStat.tmp", TAG_INSTALLREPORT);
}

void StatContext::SendActiveReport(CGlobalModule& module) {
    // The flag is set before the report is queued, so the result of SubmitReport never makes a
    // later call send again.
    if (bActiveSent) return;
    Init(module);
    bActiveSent = true;
    const std::wstring url =
        HostUrl(Host::Stat, ReportHead(*this, module) + ReportTail(*this, bAutorun ? 4 : 5));
    module.SubmitReport(url, L"ActiveStat.tmp", TAG_ACTIVEREPORT);
}

bool StatContext::SendUninstallReport(CGlobalModule& module) {
    Init(module);
    const std::wstring today = FormatTime(L"%Y-%m-%d", module.m_env.now());
    // The day matches when the recorded install time contains today's "%Y-%m-%d" text. An empty
    // formatted date counts as another day, so e7 becomes "2".
    const bool sameDay = !today.empty() && strInstallTime.find(today) != std::wstring::npos;
    const std::wstring url =
        HostUrl(Host::Stat, ReportHead(*this, module) + L"&e7=" + (sameDay ? L"1" : L"2") +
                                ReportTail(*this, 6));
    return module.SubmitReport(url, L"UninstallStat.tmp", TAG_UNINSTALLREPORT);
}

void SendBrowserReport(CGlobalModule& module, bool brandBrowser) {
    // The brand-browser report's cookie is made of the adapter hash.
    module.m_statContext.Init(module);
    std::string ansi;
    // The address is converted to ANSI for UrlEncode, then back to wide text, to become the "r"
    // parameter.
    WideToAnsi(module.GetOutsideUrl().c_str(), ansi);
    std::wstring encoded;
    AnsiToWide(UrlEncode(ansi).c_str(), encoded);
    const std::wstring path = std::wstring(brandBrowser ? L"/web/ajax70" : L"/web/ajax71") +
                              L"?uId2=" + kUnionAccount + L"&r=" + encoded + L"&lO=tovragame";
    // The brand browser uses path ajax70 and its own temp file and tag. Any other browser uses
    // ajax71.
    if (brandBrowser) {
        module.SubmitReport(HostUrl(Host::UnionStat, path), L"VelmoraBrowser.tmp",
                            TAG_BRANDBROWSERREPORT);
    } else {
        module.SubmitReport(HostUrl(Host::UnionStat, path), L"ElseBrowser.tmp",
                            TAG_OTHERBROWSERREPORT);
    }
}
