// The application object: one static instance per process, built before the entry
// point runs. It owns the long-lived forms and the worker pool, holds the launch
// configuration and the per-login values, decides the launch mode, runs the message
// loop and routes every window message of the client's class to its form.
#pragma once

#include "app/message_loop.h"
#include "base/platform.h"
#include "app/stat_context.h"
#include "app/update_route.h"
#include "base/time_text.h"
#include "forms/form_game.h"
#include "forms/form_host.h"
#include "forms/form_login.h"
#include "forms/form_qq_login.h"
#include "forms/form_update.h"
#include "net/download_manager.h"
#include "net/referer_source.h"
#include "ui/form_back.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What the launch configuration reads from the process: its command line and its
// clock. Tests give their own.
struct LaunchEnvironment {
    std::wstring commandLine;
    std::function<UnixSeconds()> now;

    // This process's command line and the system clock.
    static LaunchEnvironment OfProcess();
};

class CGlobalModule : public CMessageFilter, public IRefererSource, public IFormHost {
public:
    // Reads the settings, builds the launch configuration (counting the run where
    // the mode counts) and creates the worker pool, threads not started.
    CGlobalModule();
    explicit CGlobalModule(LaunchEnvironment environment);
    CGlobalModule(const CGlobalModule&) = delete;
    CGlobalModule& operator=(const CGlobalModule&) = delete;
    // Stops and destroys the worker pool first, then the rest.
    ~CGlobalModule() override;

    // The live application object (the newest constructed), or null.
    static CGlobalModule* Current();

    // Decides the launch mode, creates the start windows and runs the message loop;
    // returns the loop's exit code.
    int Run();
    // Offers keyboard and mouse messages to the foreground form first.
    BOOL PreTranslateMessage(MSG* msg) override;
    // Every message of every window of the client's class.
    LRESULT RouteMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The login page is on screen: queues the remote version file (only the first
    // call in a process does).
    void StartVersionCheck() override;
    // Queues the download of the installer at `url`, which must be exactly `size`
    // bytes, to the upgrader path; true when it was queued.
    bool DownloadUpgrader(const std::wstring& url, unsigned long long size);
    // Queues a statistics request whose answer goes to `fileName` in the temp folder
    // (the URL's own file name when empty); true when it was queued.
    bool SubmitReport(const std::wstring& url, const std::wstring& fileName, int tag);
    // The worker pool's callback: a finished request goes to the completion handler.
    static int OnDownloadEvent(void* user, int tag, int event, int result, LONG_PTR extra);

    // Opens a page outside the client: in the brand browser when it is installed,
    // otherwise in Internet Explorer (or the system's handler for the address), and
    // reports which. Only http and https addresses are opened.
    void OpenUrlOutside(const std::wstring& url) override;
    // The top-up page for the current server and player.
    std::wstring GetPayUrl() const;
    // Starts "voveRezived.exe" from the data folder when it is there.
    void RunVoveRezived() const;
    // The run count of this start: counted once (read, incremented, written) unless
    // the mode does not count; 0 in those modes.
    int GetRunCount();

    std::wstring GetLoginUrl() const override { return m_strLoginUrl; }
    std::wstring GetRefer() const { return m_strRefer; }
    std::wstring GetUid() const { return m_strUid; }
    std::wstring GetBrowserPath() const { return m_strBrowserPath; }
    // The page last opened outside (any thread).
    std::wstring GetOutsideUrl() const;
    // The brand-browser report's one-shot Referer and cookie: the page last opened in
    // the brand browser and the adapter hash, taken once (worker threads).
    bool TakePendingReferer(std::wstring* pUrl, std::wstring* pMacHash) override;
    void RestorePendingReferer(const std::wstring& url, const std::wstring& macHash) override;

    // The forms' host (form_host.cpp).
    std::wstring PortalPageUrl(PortalPage page) const override;
    std::wstring ServiceHost(PortalService service) const override;
    bool IsTopMost() const override { return m_nTopMost == 1; }
    CFormBack& LoginSkin() override { return m_formBack; }
    void NavigateLoginPage(const std::wstring& url) override;
    void MinimizeLoginScreen() override;
    void SetUserName(const std::wstring& userName) override { m_strUserName = userName; }
    void SetServerId(const std::wstring& serverId) override { m_strServerId = serverId; }
    // Marks the start for its measurement, sends the activation report (once per
    // process) and marks the activation (once per installation).
    void OnLoginPageComplete() override;
    // Keeps the address in the settings' "Error" section.
    void OnLoginPageFailed(const std::wstring& url) override;

    HINSTANCE m_hInstance = nullptr;
    wchar_t m_szTitle[100] = {};
    wchar_t m_szWindowClass[100] = {};
    CFormBack m_formBack;
    CFormLogin m_formLogin{*this};
    CFormQQLogin* m_pFormQQLogin = nullptr;
    CFormGame* m_pFormGame = nullptr;
    // Whether a game window is open: no update is offered, nor its installer
    // started, during a game.
    std::atomic<bool> m_bGameOpen{false};
    std::unique_ptr<CDownloadManager> m_pDownloadManager;
    StatContext m_statContext;
    std::wstring m_strLastUpgradeVer;
    // How this edition takes a newer version; tests of the installer's hand-over
    // choose it on Linux too, where the platform layer starts the demo installer.
    UpdateRoute m_updateRoute = EditionUpdateRoute();
    // The update's progress and notices (user-interface thread).
    CFormUpdate m_formUpdate{*this};
    // The installer is being downloaded for the offer the player accepted
    // (user-interface thread); a cancel clears it, and the download's end is then
    // not acted on.
    bool m_bUpdateDownloading = false;
    // The percentage last posted to the user-interface thread (worker threads).
    std::atomic<int> m_nUpdatePercent{-1};
    std::wstring m_strLoginUrl;
    std::wstring m_strVersionCheckUrl;
    std::wstring m_strVersionDownloadUrl;
    std::wstring m_strRefer;
    std::wstring m_strUid;
    int m_nTopMost = 0;
    std::wstring m_strUserName;
    std::wstring m_strServerId;
    int m_nRunCount = 0;
    bool m_bRefererPending = false;  // guarded by m_outsideLock
    std::wstring m_strBrowserPath;
    std::wstring m_strOutsideUrl;  // guarded by m_outsideLock

    // The process's command line and clock.
    LaunchEnvironment m_env;
    // Guards the outside page, its pending flag and the adapter hash, which worker
    // threads take with the brand-browser report.
    mutable std::mutex m_outsideLock;

private:
    void LoadLaunchConfig();
    void CreateBareLoginWindow();
    void CloseLoginWindow();
    void OpenGameForm();
    void OpenSocialLoginForm(LPARAM kind);
    void OnGameClosed();
    bool QueueTask(DownloadTask task);

    // The game and social login forms made on request; kept for the process's life,
    // since their windows are closed by themselves.
    std::vector<std::unique_ptr<CFormGame>> m_gameForms;
    std::vector<std::unique_ptr<CFormQQLogin>> m_socialForms;
};

// The window procedure of the client's window class.
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
