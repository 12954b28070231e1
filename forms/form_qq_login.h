// The social login form: a small window for a QQ, Weibo or WeChat login page.
//
// This is the part the application object relies on; the browser view and the
// hand-over of the login come with the social login form's own work.
#pragma once

#include "ui/zu_form.h"

#include <string>

class CFormQQLogin : public CZuForm {
public:
    // Creates the window for the login page at `url`; `kind` is 1 for the WeChat QR
    // page, 0 for the portal's QQ or Weibo login.
    bool CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                    const std::wstring& url, LPARAM kind);
    // Centres the window on the work area and shows it (above all windows when the
    // client keeps its windows topmost).
    void PlaceAndShow(bool topMost);

    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    std::wstring m_strStartUrl;
    LPARAM m_nKind = 0;
};
