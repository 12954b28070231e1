// The social login form: a small framed window in which the player logs in with a
// QQ, Weibo or WeChat account. When the login is done the portal sends its page to
// the game server; the form hands the address it forwards to over to the login
// form's page and closes, and the player carries on in the login window.
#pragma once

#include "forms/browser/browser_view.h"
#include "forms/form_host.h"
#include "ui/zu_button.h"
#include "ui/zu_form.h"
#include "forms/skin_frame.h"
#include "ui/zu_image.h"
#include "ui/zu_label.h"

#include <string>

class CFormQQLogin : public CZuForm {
public:
    // The form asks `host` for the game server's address and hands the login on to it.
    explicit CFormQQLogin(IFormHost& host);
    ~CFormQQLogin() override;

    // Builds the window (owned by `owner`, the login window), its frame and its view
    // and starts loading `url`, titled for the `kind` of login. Not shown yet.
    bool CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance, HWND owner,
                    const std::wstring& url, SocialLoginKind kind);
    // Centres the window at its own size on the work area, lays it out and shows it
    // (above every other window when the client keeps its windows topmost); false
    // when there is no window.
    bool PlaceAndShow();
    // Places the frame, the close button, the title and the page for the client size.
    void LayoutControls();

    void OnWebNotify(UINT code, UINT_PTR parameter, LONG_PTR value);

    bool OnLButtonDown(WPARAM flags, const POINT* point) override;
    bool OnLButtonUp(WPARAM flags, const POINT* point) override;
    bool OnMouseMove(WPARAM flags, const POINT* point) override;
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    CSkinFrame m_frame;
    CZuButton m_btnClose;
    CZuLabel m_lblTitle;
    CBrowserView m_view;

private:
    IFormHost& m_host;

    // Closes the window once the current browser event has returned: the page that
    // asks for it must not lose its view while it is still being reported.
    void CloseLater();

    SIZE m_laidOut{0, 0};  // the client size the controls were last placed for
};
