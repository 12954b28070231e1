// The application object: one per process, made by the entry point. It owns the
// long-lived forms, the worker pool, the user-interface thread's mailbox, the
// self-update and the usage reports; it holds the launch configuration and the
// per-login values, decides the launch mode, runs the message loop and routes
// every window message of the client's class to its form.
#pragma once

#include "app/launch_config.h"
#include "app/message_loop.h"
#include "app/self_update.h"
#include "app/ui_mailbox.h"
#include "app/usage_reports.h"
#include "app/window_class.h"
#include "base/platform.h"
#include "forms/form_game.h"
#include "forms/form_host.h"
#include "forms/form_login.h"
#include "forms/form_qq_login.h"
#include "net/download_manager.h"
#include "ui/form_back.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CGlobalModule : public CMessageFilter, public IFormHost, private IUpdateHost {
public:
    // Reads the settings, builds the launch configuration (counting the run where
    // the mode counts) and creates the worker pool, threads not started.
    explicit CGlobalModule(LaunchEnvironment environment);
    CGlobalModule(const CGlobalModule&) = delete;
    CGlobalModule& operator=(const CGlobalModule&) = delete;
    // Stops and destroys the worker pool first, then the rest.
    ~CGlobalModule() override;

    // The live application object (the newest constructed), or null.
    static CGlobalModule* Current();

    // Records the module, loads the window texts, registers the client's window
    // class and opens the mailbox of the calling thread, which becomes the
    // user-interface thread.
    void RegisterWindows(HINSTANCE instance);
    // Decides the launch mode, creates the start windows and runs the message loop;
    // returns the loop's exit code.
    int Run();
    // Creates the background and login forms as a normal start does: parked off
    // screen, the login page loading.
    void OpenLoginScreen();
    // Offers keyboard and mouse messages to the foreground form first.
    BOOL PreTranslateMessage(MSG* msg) override;
    // Every message of every window of the client's class.
    LRESULT RouteMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Any thread: `work` runs on the user-interface thread, from its loop.
    void PostToUi(std::function<void()> work) override;

    // Opens the game window for `url` and hides the login screen; one game at a
    // time: while one is open, nothing happens.
    void OpenGame(const std::wstring& url);
    // Opens the social login window for `url`, in place of one still open.
    void OpenSocial(const std::wstring& url, SocialLoginKind kind);

    // Opens a page outside the client: in the brand browser when it is installed,
    // otherwise in Internet Explorer (or the system's handler for the address), and
    // reports which. Only http and https addresses are opened.
    void OpenUrlOutside(const std::wstring& url) override;
    // The top-up page for the current server and player.
    std::wstring GetPayUrl() const;
    // Starts "voveRezived.exe" from the data folder when it is there.
    void RunVoveRezived() const;
    // The page last opened outside.
    std::wstring GetOutsideUrl() const { return m_strOutsideUrl; }
    // Where the brand browser is; empty: not installed.
    void UseBrandBrowser(const std::wstring& path) { m_config.brandBrowserPath = path; }
    // What the login page last named.
    std::wstring UserName() const { return m_strUserName; }
    std::wstring ServerId() const { return m_strServerId; }
    // Stops and drops the worker pool: requests are refused from now on, as by a
    // pool that cannot start.
    void CloseRequestPool() { m_pDownloadManager.reset(); }

    const LaunchConfig& Config() const { return m_config; }
    const ClientWindowClass& WindowClass() const override { return m_window; }
    CFormLogin& LoginForm() { return m_formLogin; }
    // The open game or social login form, or null.
    CFormGame* GameForm() const { return m_pFormGame; }
    CFormQQLogin* SocialForm() const { return m_pFormQQLogin; }
    // The worker pool; null once closed.
    CDownloadManager* Downloads() const { return m_pDownloadManager.get(); }
    CSelfUpdate& Update() { return m_update; }
    CUsageReports& Reports() { return m_reports; }

    // The forms' host (form_host.cpp).
    std::wstring GetLoginUrl() const override { return m_config.loginUrl; }
    std::wstring PortalPageUrl(PortalPage page) const override;
    std::wstring ServiceHost(PortalService service) const override;
    bool IsTopMost() const override { return m_config.topMost; }
    CFormBack& LoginSkin() override { return m_formBack; }
    void NavigateLoginPage(const std::wstring& url) override;
    void MinimizeLoginScreen() override;
    void EnterGame(const std::wstring& url) override;
    void OpenSocialLogin(const std::wstring& url, SocialLoginKind kind) override;
    void SetUserName(const std::wstring& userName) override { m_strUserName = userName; }
    void SetServerId(const std::wstring& serverId) override { m_strServerId = serverId; }
    // Marks the start for its measurement, sends the activation report (once per
    // process) and marks the activation (once per installation).
    void OnLoginPageComplete() override;
    // Keeps the address in the settings' "Error" section.
    void OnLoginPageFailed(const std::wstring& url) override;
    // Confirms a version on trial and starts the version check.
    void StartVersionCheck() override;

private:
    // The update's and the reports' way to the rest (request_pool.cpp).
    bool QueueRequest(DownloadTask task) override;
    void CancelRequests(int tag) override;
    bool IsGameOpen() const override { return m_pFormGame != nullptr; }
    HWND LoginWindow() override { return m_formLogin.GetHwnd(); }
    void ShowLoginScreen(bool visible) override;
    void CloseClient() override;

    // An install or uninstall run's report was answered or failed: the run ends.
    void EndRunLater();
    void OnGameClosed();

    const LaunchEnvironment m_env;
    LaunchConfig m_config;
    ClientWindowClass m_window;
    CFormBack m_formBack;
    CFormLogin m_formLogin{*this};
    CFormQQLogin* m_pFormQQLogin = nullptr;
    CFormGame* m_pFormGame = nullptr;
    // The game and social login forms made on request; kept for the process's life,
    // since their windows are closed by themselves.
    std::vector<std::unique_ptr<CFormGame>> m_gameForms;
    std::vector<std::unique_ptr<CFormQQLogin>> m_socialForms;
    std::wstring m_strUserName;
    std::wstring m_strServerId;
    std::wstring m_strOutsideUrl;
    CSelfUpdate m_update;
    CUsageReports m_reports;
    // Gone before the parts whose work it holds; the pool that hands it work is
    // gone before it.
    CUiMailbox m_mailbox;
    std::unique_ptr<CDownloadManager> m_pDownloadManager;
};

// The window procedure of the client's window class.
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
