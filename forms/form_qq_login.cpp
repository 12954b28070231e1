#include "forms/form_qq_login.h"

bool CFormQQLogin::CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                              const std::wstring& url, LPARAM kind) {
    m_strStartUrl = url;
    m_nKind = kind;
    return Create(className, title, instance, nullptr);
}

void CFormQQLogin::PlaceAndShow(bool topMost) {
    ShowAsAppWindow(this, false, topMost);
}

LRESULT CFormQQLogin::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CZuForm::WindowProc(hwnd, message, wParam, lParam) == 0) return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Without a browser view there is nothing to hand keys to.
BOOL CFormQQLogin::PreTranslateMessage(MSG*) {
    return FALSE;
}
