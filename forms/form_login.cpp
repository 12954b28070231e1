#include "forms/form_login.h"

#include "app/messages.h"

bool CFormLogin::CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                            bool topMost) {
    if (!Create(className, title, instance, nullptr)) return false;
    if (topMost) {
        SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return true;
}

bool CFormLogin::CreateHidden(const wchar_t* className, const wchar_t* title, HINSTANCE instance) {
    return Create(className, title, instance, nullptr);
}

void CFormLogin::ReturnFromGame() {
    m_bBackFromGame = true;
}

LRESULT CFormLogin::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case UM_CLOSELOGIN:
            Close();
            return 0;
        case WM_DESTROY:
            // The login window is the process's life.
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    if (CZuForm::WindowProc(hwnd, message, wParam, lParam) == 0) return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Without a browser view there is nothing to hand keys to.
BOOL CFormLogin::PreTranslateMessage(MSG*) {
    return FALSE;
}
