// The login form: the front half of the login screen, over the background form. Its
// window's destruction ends the process.
//
// This is the part the application object relies on; the page, the buttons and the
// address rules come with the browser view.
#pragma once

#include "ui/zu_form.h"

#include <string>

class CFormLogin : public CZuForm {
public:
    // Creates the login screen's front window with the application's class, title
    // and module; placing and showing it is the caller's.
    bool CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                    bool topMost);
    // The window only, never shown: the install, uninstall and show-desktop runs need
    // a window to be closed.
    bool CreateHidden(const wchar_t* className, const wchar_t* title, HINSTANCE instance);

    // The address that entered the game, for the game form.
    std::wstring GetGameUrl() const { return m_strGameUrl; }
    // The address of the social login page, for the social login form.
    std::wstring GetSocialUrl() const { return m_strSocialUrl; }
    // The game window has closed: the login page is loaded again.
    void ReturnFromGame();

    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    std::wstring m_strGameUrl;
    bool m_bBackFromGame = false;
    std::wstring m_strSocialUrl;
};
