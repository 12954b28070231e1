// Usage statistics: the common fields of the "/ps.gif" reports and the reports the
// application core sends. Reports are fire-and-forget HTTP GETs queued on the worker
// pool; their answers go to files in the temp folder.
#pragma once

#include <string>

class CGlobalModule;

struct StatContext {
    bool bInitialised = false;
    std::wstring strGuid;  // 32 upper-case hexadecimal digits
    bool bNetCafe = false;
    bool bAutorun = false;
    std::wstring hwHash;
    std::wstring strInstallTime;  // "%Y-%m-%d %H:%M:%S"
    std::wstring strClientMark = L"wd";
    int nInstallType = 0;
    bool bActiveSent = false;
    std::wstring macHash;

    // Fills the fields once per process (the first report that needs them).
    void Init(const CGlobalModule& module);
    // The report of a "/setupsucc" run; true when it was queued.
    bool SendInstallReport(CGlobalModule& module);
    // The first completed login page of the process; later calls send nothing.
    void SendActiveReport(CGlobalModule& module);
    // The report of a "/uninstallsucc" run; true when it was queued.
    bool SendUninstallReport(CGlobalModule& module);
};

// The page last opened outside, reported to the union statistics host as opened in
// the brand browser or in another one. The context is filled first, so that the
// brand-browser report's cookie has the adapter hash.
void SendBrowserReport(CGlobalModule& module, bool brandBrowser);
