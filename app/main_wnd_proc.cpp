#include "app/global_module.h"

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CGlobalModule* module = CGlobalModule::Current();
    if (!module) return DefWindowProcW(hwnd, message, wParam, lParam);
    return module->RouteMessage(hwnd, message, wParam, lParam);
}

LRESULT CGlobalModule::RouteMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A form learns its window handle only when creation returns: until then its
    // messages fall through to the default processing.
    if (m_pFormQQLogin && hwnd == m_pFormQQLogin->GetHwnd()) {
        return m_pFormQQLogin->WindowProc(hwnd, message, wParam, lParam);
    }
    if (hwnd == m_formLogin.GetHwnd()) return m_formLogin.WindowProc(hwnd, message, wParam, lParam);
    if (hwnd == m_formBack.GetHwnd()) return m_formBack.WindowProc(hwnd, message, wParam, lParam);
    CFormUpdate& update = m_update.Window();
    if (hwnd == update.GetHwnd()) return update.WindowProc(hwnd, message, wParam, lParam);
    if (m_pFormGame && hwnd == m_pFormGame->GetHwnd()) {
        if (message != WM_DESTROY) return m_pFormGame->WindowProc(hwnd, message, wParam, lParam);
        // The game form removes what outlives no window (its tray icon) first.
        m_pFormGame->WindowProc(hwnd, message, wParam, lParam);
        OnGameClosed();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void CGlobalModule::EnterGame(const std::wstring& url) {
    PostToUi([this, url] { OpenGame(url); });
}

void CGlobalModule::OpenSocialLogin(const std::wstring& url, SocialLoginKind kind) {
    PostToUi([this, url, kind] { OpenSocial(url, kind); });
}

void CGlobalModule::OpenGame(const std::wstring& url) {
    // One game at a time: a second request while the game window is open is dropped.
    if (m_pFormGame && IsWindow(m_pFormGame->GetHwnd())) return;
    m_gameForms.push_back(std::make_unique<CFormGame>(*this));
    m_pFormGame = m_gameForms.back().get();
    const RECT bounds{0, 0, 1250, 700};
    m_pFormGame->SetRect(&bounds);
    m_pFormGame->CreateForm(m_window.className, m_window.title, m_window.instance, url);
    m_pFormGame->Maximize();
    ShowWindow(m_formLogin.GetHwnd(), SW_HIDE);
    ShowWindow(m_formBack.GetHwnd(), SW_HIDE);
}

void CGlobalModule::OpenSocial(const std::wstring& url, SocialLoginKind kind) {
    // A new social login replaces one still open, so no window is left unrouted.
    if (m_pFormQQLogin && IsWindow(m_pFormQQLogin->GetHwnd())) m_pFormQQLogin->Close();
    m_socialForms.push_back(std::make_unique<CFormQQLogin>(*this));
    m_pFormQQLogin = m_socialForms.back().get();
    const RECT bounds{0, 0, 880, 420};
    m_pFormQQLogin->SetRect(&bounds);
    m_pFormQQLogin->CreateForm(m_window.className, m_window.title, m_window.instance,
                               m_formLogin.GetHwnd(), url, kind);
    m_pFormQQLogin->PlaceAndShow();
}

void CGlobalModule::OnGameClosed() {
    m_pFormGame = nullptr;
    m_formLogin.ReturnFromGame();
    const HWND back = m_formBack.GetHwnd();
    const HWND login = m_formLogin.GetHwnd();
    SetWindowPos(back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ShowWindow(back, SW_SHOWNA);
    ShowWindow(login, SW_SHOWNA);
    SetForegroundWindow(login);
    m_formLogin.RedrawControls(false);
}
