// Usage statistics: the "/ps.gif" reports of the install, uninstall and first
// login page of a run, and the reports of pages opened outside. Reports are
// fire-and-forget GETs queued on the worker pool; their answers go to files in
// the temp folder and are never read.
//
// A new report is a method here, its address in usage_reports.cpp, and the call
// where its event happens.
#pragma once

#include "app/request_queue.h"
#include "base/time_text.h"

#include <functional>
#include <string>

// The fields the reports share, read once per process by the first report that
// needs them.
struct StatContext {
    std::wstring strGuid;  // 32 upper-case hexadecimal digits
    bool bNetCafe = false;
    bool bAutorun = false;
    std::wstring hwHash;
    std::wstring strInstallTime;  // "%Y-%m-%d %H:%M:%S"
    std::wstring strClientMark = L"wd";
    int nInstallType = 0;
    std::wstring macHash;
};

// Whom the reports speak for: the start's referrer and channel, its command line
// and its clock.
struct ReportSource {
    std::wstring refer;
    std::wstring uid;
    std::wstring commandLine;
    std::function<UnixSeconds()> now;
};

class CUsageReports {
public:
    CUsageReports(IRequestQueue& queue, ReportSource source);
    CUsageReports(const CUsageReports&) = delete;
    CUsageReports& operator=(const CUsageReports&) = delete;

    // The report of a "/setupsucc" run; `onDone` runs on a worker thread when it
    // was answered or failed. True when it was queued.
    bool SendInstallReport(std::function<void()> onDone);
    // The report of a "/uninstallsucc" run, as above.
    bool SendUninstallReport(std::function<void()> onDone);
    // The first completed login page of the process; later calls send nothing.
    void SendActiveReport();
    // `page`, just opened outside, reported to the union statistics host as opened
    // in the brand browser (with the page as its Referer, and a cookie of the
    // adapter hash for the page) or in another one.
    void SendBrowserReport(const std::wstring& page, bool brandBrowser);

    // The shared fields, read now unless they were.
    const StatContext& Context();
    // Whether this process sent its activation report.
    bool ActiveSent() const { return m_bActiveSent; }

private:
    // Queues a GET of `url` whose answer goes to `fileName` in the temp folder.
    bool Submit(DownloadTask task, const std::wstring& fileName);
    // The fields every "/ps.gif" report starts with, up to and including "e6", and
    // those it ends with, for `eventKind`.
    std::wstring ReportHead();
    std::wstring ReportTail(int eventKind);

    IRequestQueue& m_queue;
    const ReportSource m_source;
    bool m_bContextRead = false;
    StatContext m_context;
    bool m_bActiveSent = false;
};
