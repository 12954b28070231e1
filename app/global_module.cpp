#include "app/global_module.h"

#include "app/launch_mode.h"
#include "app/self_update.h"
#include "forms/messages.h"

namespace {

CGlobalModule* g_pCurrent = nullptr;

}  // namespace

LaunchEnvironment LaunchEnvironment::OfProcess() {
    return LaunchEnvironment{ProcessCommandLine(), &CurrentTime};
}

CGlobalModule::CGlobalModule() : CGlobalModule(LaunchEnvironment::OfProcess()) {}

CGlobalModule::CGlobalModule(LaunchEnvironment environment) : m_env(std::move(environment)) {
    g_pCurrent = this;
    LoadLaunchConfig();
    m_pDownloadManager = std::make_unique<CDownloadManager>();
    m_pDownloadManager->SetRefererSource(this);
}

CGlobalModule::~CGlobalModule() {
    if (g_pCurrent == this) g_pCurrent = nullptr;
    m_pDownloadManager.reset();
}

CGlobalModule* CGlobalModule::Current() {
    return g_pCurrent;
}

int CGlobalModule::Run() {
    const bool topMost = m_nTopMost == 1;
    switch (GetLaunchMode(m_env.commandLine)) {
        case LaunchMode::Install:
            // The window first: the report's completion closes it from a worker thread.
            CreateBareLoginWindow();
            if (!m_statContext.SendInstallReport(*this)) CloseLoginWindow();
            break;
        case LaunchMode::Uninstall:
            CreateBareLoginWindow();
            if (!m_statContext.SendUninstallReport(*this)) CloseLoginWindow();
            break;
        case LaunchMode::ShowDesktop:
            CreateBareLoginWindow();
            ToggleDesktop();
            CloseLoginWindow();
            break;
        case LaunchMode::Normal: {
            const RECT bounds{0, 0, kLoginScreenSize.cx, kLoginScreenSize.cy};
            m_formBack.SetRect(&bounds);
            m_formBack.CreateForm(m_szWindowClass, m_szTitle, m_hInstance, topMost);
            ParkOffScreen(&m_formBack, topMost);
            m_formLogin.SetRect(&bounds);
            m_formLogin.CreateForm(m_szWindowClass, m_szTitle, m_hInstance, m_formBack.GetHwnd());
            m_formBack.SetFrontForm(&m_formLogin);
            ParkOffScreen(&m_formLogin, topMost);
            RunVoveRezived();
            break;
        }
    }
    // Only the login window's destruction ends the loop: without one the process
    // could never end.
    if (!m_formLogin.GetHwnd()) return 1;

    CMessageLoop loop;
    loop.AddMessageFilter(this);
    return loop.Run();
}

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

void CGlobalModule::CreateBareLoginWindow() {
    m_formLogin.CreateHidden(m_szWindowClass, m_szTitle, m_hInstance);
}

void CGlobalModule::CloseLoginWindow() {
    PostMessageW(m_formLogin.GetHwnd(), UM_CLOSELOGIN, 0, 0);
}
