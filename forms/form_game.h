// The game form: the resizable window the game runs in. Its window's destruction
// brings the login screen back.
//
// This is the part the application object relies on; the title bar, the menu, the
// tray icon and the browser view come with the game form's own work.
#pragma once

#include "ui/zu_form.h"

#include <string>

class CFormGame : public CZuForm {
public:
    // Creates the window for the game at `url`, not shown yet.
    bool CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                    const std::wstring& url);
    // Fills the work area and shows the window.
    void Maximize();

    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    std::wstring m_strStartUrl;
};
