// The login form: the front half of the login screen. A colour-keyed window lying
// exactly over the background form, transparent everywhere but its buttons, its
// retry text and the portal's login page. It reads the page's addresses and asks
// for the game and social login windows; its window's destruction ends the process.
#pragma once

#include "forms/browser/browser_view.h"
#include "forms/form_host.h"
#include "ui/zu_button.h"
#include "ui/zu_form.h"
#include "ui/zu_image.h"
#include "ui/zu_label.h"

#include <string>

// The login screen's size in desktop pixels; no window of the client is larger.
constexpr SIZE kLoginScreenSize{1200, 800};

class CFormLogin : public CZuForm {
public:
    // The form asks `host` for its addresses and tells it what the page does.
    explicit CFormLogin(IFormHost& host);
    ~CFormLogin() override;

    // Builds the window (owned by `owner`, the background form's), its controls and
    // its view, and starts loading the login page. The window is not shown: the
    // application parks it off screen and the form brings it into view when the page
    // has loaded or failed.
    bool CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance, HWND owner);
    // The window only, without its controls and page, never shown: a login window
    // for the parts of the client that need one but not the page.
    bool CreateHidden(const wchar_t* className, const wchar_t* title, HINSTANCE instance);

    // The address that entered the game, for the game form.
    std::wstring GetGameUrl() const { return m_strGameUrl; }
    // The address of the social login page, for the social login form.
    std::wstring GetSocialUrl() const { return m_strSocialUrl; }
    // The game window has closed: the login page is loaded again, and from now on
    // its loads no longer move the window or report failures.
    void ReturnFromGame();

    void OnWebNotify(UINT code, UINT_PTR parameter, LONG_PTR value);

    bool OnLButtonDown(WPARAM flags, const POINT* point) override;
    bool OnLButtonUp(WPARAM flags, const POINT* point) override;
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    CZuImage m_imgMask;
    CZuButton m_btnClose;
    CZuButton m_btnMinimize;
    CZuButton m_btnHome;
    CZuButton m_btnService;
    CZuButton m_btnPay;
    CZuButton m_btnForum;
    CBrowserView m_view;
    CZuLabel m_lblStatus;
    bool m_bRetried = false;
    std::wstring m_strGameUrl;
    bool m_bBackFromGame = false;
    std::wstring m_strLastUrl;
    std::wstring m_strSocialUrl;

private:
    IFormHost& m_host;

    void AddButton(CZuButton* button, HINSTANCE instance, UINT normal, UINT active,
                   const RECT& rect);
    // Brings the window into view: centred the first time (and until the user asked
    // for a retry), with the page in place or, after a failure, the retry text.
    void ShowLoginWindow(bool error);
    void OnNavigationError(const wchar_t* failedUrl);
    void OnPageShown();
    void DecideNavigation();
    void OnOpenOutside();
    void Retry();
    bool ConfirmExit();
};
