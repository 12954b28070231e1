#include "app/global_module.h"
#include "app/self_update.h"
#include "forms/messages.h"

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CGlobalModule* module = CGlobalModule::Current();
    if (!module) return DefWindowProcW(hwnd, message, wParam, lParam);
    return module->RouteMessage(hwnd, message, wParam, lParam);
}

LRESULT CGlobalModule::RouteMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == UM_ENTERGAME) {
        OpenGameForm();
        return 0;
    }
    if (message == UM_SOCIALLOGIN) OpenSocialLoginForm(lParam);
    if (message == UM_UPDATEOFFER) {
        OfferUpdate(this);
        return 0;
    }
    if (message == UM_UPDATEDOWNLOADED) {
        OnInstallerDownloaded(this, wParam != 0);
        return 0;
    }
    if (message == UM_UPDATEPROGRESS) {
        if (m_bUpdateDownloading) m_formUpdate.SetProgress(static_cast<int>(wParam));
        return 0;
    }
    if (message == UM_UPDATECANCEL) {
        CancelUpdate(this);
        return 0;
    }

    // A form learns its window handle only when creation returns: until then its
    // messages fall through to the default processing.
    if (m_pFormQQLogin && hwnd == m_pFormQQLogin->GetHwnd()) {
        return m_pFormQQLogin->WindowProc(hwnd, message, wParam, lParam);
    }
    if (hwnd == m_formLogin.GetHwnd()) return m_formLogin.WindowProc(hwnd, message, wParam, lParam);
    if (hwnd == m_formBack.GetHwnd()) return m_formBack.WindowProc(hwnd, message, wParam, lParam);
    if (hwnd == m_formUpdate.GetHwnd())
        return m_formUpdate.WindowProc(hwnd, message, wParam, lParam);
    if (m_pFormGame && hwnd == m_pFormGame->GetHwnd()) {
        if (message != WM_DESTROY) return m_pFormGame->WindowProc(hwnd, message, wParam, lParam);
        // The game form removes what outlives no window (its tray icon) first.
        m_pFormGame->WindowProc(hwnd, message, wParam, lParam);
        OnGameClosed();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void CGlobalModule::OpenGameForm() {
    // One game at a time: a second request while the game window is open is dropped.
    if (m_pFormGame && IsWindow(m_pFormGame->GetHwnd())) return;
    m_bGameOpen = true;
    m_gameForms.push_back(std::make_unique<CFormGame>(*this));
    m_pFormGame = m_gameForms.back().get();
    const RECT bounds{0, 0, 1250, 700};
    m_pFormGame->SetRect(&bounds);
    m_pFormGame->CreateForm(m_szWindowClass, m_szTitle, m_hInstance, m_formLogin.GetGameUrl());
    m_pFormGame->Maximize();
    ShowWindow(m_formLogin.GetHwnd(), SW_HIDE);
    ShowWindow(m_formBack.GetHwnd(), SW_HIDE);
}

void CGlobalModule::OpenSocialLoginForm(LPARAM kind) {
    // A new social login replaces one still open, so no window is left unrouted.
    if (m_pFormQQLogin && IsWindow(m_pFormQQLogin->GetHwnd())) m_pFormQQLogin->Close();
    m_socialForms.push_back(std::make_unique<CFormQQLogin>(*this));
    m_pFormQQLogin = m_socialForms.back().get();
    const RECT bounds{0, 0, 880, 420};
    m_pFormQQLogin->SetRect(&bounds);
    m_pFormQQLogin->CreateForm(m_szWindowClass, m_szTitle, m_hInstance, m_formLogin.GetHwnd(),
                               m_formLogin.GetSocialUrl(), kind);
    m_pFormQQLogin->PlaceAndShow();
}

void CGlobalModule::OnGameClosed() {
    m_pFormGame = nullptr;
    m_bGameOpen = false;
    m_formLogin.ReturnFromGame();
    const HWND back = m_formBack.GetHwnd();
    const HWND login = m_formLogin.GetHwnd();
    SetWindowPos(back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ShowWindow(back, SW_SHOWNA);
    ShowWindow(login, SW_SHOWNA);
    SetForegroundWindow(login);
    m_formLogin.RedrawControls(false);
}
