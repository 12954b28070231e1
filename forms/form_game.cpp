#include "forms/form_game.h"

bool CFormGame::CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                           const std::wstring& url) {
    m_strStartUrl = url;
    return Create(className, title, instance, nullptr);
}

void CFormGame::Maximize() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(m_hWnd, HWND_TOP, work.left, work.top, work.right - work.left,
                 work.bottom - work.top, SWP_SHOWWINDOW);
    ShowWindow(m_hWnd, SW_SHOW);
}

LRESULT CFormGame::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CZuForm::WindowProc(hwnd, message, wParam, lParam) == 0) return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Without a browser view there is nothing to hand keys to.
BOOL CFormGame::PreTranslateMessage(MSG*) {
    return FALSE;
}
