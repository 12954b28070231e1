/*
 * Implements the application object's lifetime and run. The constructor reads the launch
 * configuration and wires the self-update and reports to this object; Run then picks the launch
 * mode and drives a message loop with this object as its filter. Worker threads reach the
 * user-interface thread only through the mailbox, and an install or uninstall run ends when its
 * report callback posts a quit message there. Requests from the update and reports go to the
 * worker pool, which is asked to start on every queued request.
 */
#include "app/global_module.h"

#include "app/launch_mode.h"
#include "forms/messages.h"

namespace {

// The object Current() returns.
CGlobalModule* g_pCurrent = nullptr;

}  // namespace

// Members initialise in declaration order, which matches this list: m_env before m_config, and
// m_config before m_update and m_reports, which read its values.
CGlobalModule::CGlobalModule(LaunchEnvironment environment)
    : m_env(std::move(environment)),
      m_config(ReadLaunchConfig(m_env)),
      m_update(*this, *this, m_config.versionCheckUrl),
      m_reports(*this, ReportSource{m_config.refer, m_config.uid, m_env.commandLine, m_env.now}),
      m_pDownloadManager(std::make_unique<CDownloadManager>()) {
    g_pCurrent = this;
}

CGlobalModule::~CGlobalModule() {
    // Cleared only while it still points here, so destroying an older object leaves a newer one
    // reachable.
    if (g_pCurrent == this) g_pCurrent = nullptr;
    // The workers hand work to the mailbox and call into the update and reports.
    m_pDownloadManager.reset();
}

CGlobalModule* CGlobalModule::Current() {
    return g_pCurrent;
}

// Opens the calling thread's mailbox here too; Run opens it again and stops if that fails.
void CGlobalModule::RegisterWindows(HINSTANCE instance) {
    m_window.instance = instance;
    LoadWindowTexts(instance, m_window.title, m_window.className);
    RegisterMainWindowClass(instance, m_window.className);
    m_mailbox.Open(instance);
}

int CGlobalModule::Run() {
    // Without the mailbox no report's end could end a run.
    if (!m_mailbox.Open(m_window.instance)) return 1;
    switch (GetLaunchMode(m_env.commandLine)) {
        case LaunchMode::Install:
            // A report that cannot be sent ends the run at once with code 0; otherwise the loop
            // runs until the report's callback posts the quit.
            if (!m_reports.SendInstallReport([this] { EndRunLater(); })) return 0;
            break;
        case LaunchMode::Uninstall:
            if (!m_reports.SendUninstallReport([this] { EndRunLater(); })) return 0;
            break;
        case LaunchMode::ShowDesktop:
            ToggleDesktop();
            // The show-desktop action needs no loop.
            return 0;
        case LaunchMode::Normal:
            OpenLoginScreen();
            // The helper program is started only after the login windows exist.
            RunVoveRezived();
            // Only the login window's destruction ends the loop: without one the
            // process could never end.
            if (!m_formLogin.GetHwnd()) return 1;
            break;
    }
    CMessageLoop loop;
    // Every message passes through PreTranslateMessage before dispatch, so the foreground form
    // sees keys first.
    loop.AddMessageFilter(this);
    return loop.Run();
}

void CGlobalModule::OpenLoginScreen() {
    const bool topMost = m_config.topMost;
    const RECT bounds{0, 0, kLoginScreenSize.cx, kLoginScreenSize.cy};
    m_formBack.SetRect(&bounds);
    m_formBack.CreateForm(m_window.className, m_window.title, m_window.instance, topMost);
    // The back form is parked before the login form is created with the back form's window.
    ParkOffScreen(&m_formBack, topMost);
    m_formLogin.SetRect(&bounds);
    m_formLogin.CreateForm(m_window.className, m_window.title, m_window.instance,
                           m_formBack.GetHwnd());
    m_formBack.SetFrontForm(&m_formLogin);
    ParkOffScreen(&m_formLogin, topMost);
}

void CGlobalModule::EndRunLater() {
    // A worker calls: the quit message goes to the user-interface thread's loop.
    PostToUi([] { PostQuitMessage(0); });
}

void CGlobalModule::PostToUi(std::function<void()> work) {
    m_mailbox.Post(std::move(work));
}

// Asks the social, login and game forms in that order, and only the one that is the foreground
// window; the login form is asked only while visible. FALSE lets the loop translate and dispatch
// as usual.
BOOL CGlobalModule::PreTranslateMessage(MSG* msg) {
    const HWND foreground = GetForegroundWindow();
    if (m_pFormQQLogin && foreground == m_pFormQQLogin->GetHwnd() &&
        m_pFormQQLogin->PreTranslateMessage(msg)) {
        return TRUE;
    }
    const HWND login = m_formLogin.GetHwnd();
    if (login && IsWindowVisible(login) && foreground == login &&
        m_formLogin.PreTranslateMessage(msg)) {
        return TRUE;
    }
    if (m_pFormGame && foreground == m_pFormGame->GetHwnd() &&
        m_pFormGame->PreTranslateMessage(msg)) {
        return TRUE;
    }
    return FALSE;
}

bool CGlobalModule::QueueRequest(DownloadTask task) {
    // Without a pool, or when it cannot start, the request is refused with false.
    if (!m_pDownloadManager || !m_pDownloadManager->Start()) return false;
    // A zero from AddTask counts as refused.
    return m_pDownloadManager->AddTask(task) != 0;
}

void CGlobalModule::CancelRequests(int tag) {
    if (m_pDownloadManager) m_pDownloadManager->CancelTag(tag);
}

// Showing raises the back form before the login form, and hiding drops the login form first: the
// two orders mirror each other.
void CGlobalModule::ShowLoginScreen(bool visible) {
    if (visible) {
        ShowWindow(m_formBack.GetHwnd(), SW_SHOW);
        ShowWindow(m_formLogin.GetHwnd(), SW_SHOW);
    } else {
        ShowWindow(m_formLogin.GetHwnd(), SW_HIDE);
        ShowWindow(m_formBack.GetHwnd(), SW_HIDE);
    }
}

void CGlobalModule::CloseClient() {
    // Posted rather than sent, so any thread may call it; the message is handled on the login
    // window's own thread.
    PostMessageW(m_formLogin.GetHwnd(), UM_CLOSELOGIN, 0, 0);
}
