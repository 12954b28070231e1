// The browser view: the child window of a form that shows the form's page. It loads
// addresses (plain or as a form POST), keeps pop-ups and downloads out of the page,
// and tells its owner through `m_notify` what the page does. It decides nothing about
// the portal's addresses: the forms do, on its notifications.
//
// The rendering is an engine's (see browser_engine.h); the view only holds the
// behaviour, so every platform and the tests share it.
#pragma once

#include "base/platform.h"
#include "forms/browser/browser_engine.h"
#include "forms/browser/web_notify.h"

#include <memory>
#include <string>

// Notification codes. The parameter is 0 and the value the address of the view unless
// said otherwise.
constexpr UINT WN_DOCUMENTCOMPLETE = 0;  // the recorded top frame finished its document
// The top-level document failed to load (an aborted load excepted) and no error page is
// shown. Parameter: the address of the failing URL (wide, zero-terminated, valid only
// during the call).
constexpr UINT WN_NAVIGATEERROR = 1;
// The page asks for the host's external object. Parameter: the address of the out slot
// (a COM IDispatch pointer, empty on entry).
constexpr UINT WN_GETEXTERNAL = 2;
constexpr UINT WN_BEFORENAVIGATE = 7;    // a navigation passed the filters; GetUrl holds it
constexpr UINT WN_NAVIGATECOMPLETE = 8;  // the first top-level commit after Navigate
// The page title changed. Value: the address of the title (wide, zero-terminated,
// valid only during the call).
constexpr UINT WN_TITLECHANGE = 9;
// A download link or a pop-up was kept out of the view; GetUrl holds its address.
constexpr UINT WN_OPENOUTSIDE = 10;

class CBrowserView : private IBrowserEngineEvents {
public:
    CBrowserView() = default;
    CBrowserView(const CBrowserView&) = delete;
    CBrowserView& operator=(const CBrowserView&) = delete;
    ~CBrowserView();

    // Creates the view window (WS_CHILD | WS_VISIBLE, clipping its children) in `parent`
    // at `rect` (parent client coordinates), with the current factory's engine loading
    // `startUrl`. Returns the window, null when it could not be created.
    HWND Create(HWND parent, const RECT& rect, const std::wstring& startUrl);
    // Loads `url`, as a form POST of `postData` when that is not empty. False when the
    // engine is missing or refuses a plain navigation.
    bool Navigate(const std::wstring& url, const std::string& postData = std::string());
    std::wstring GetUrl() const { return m_strUrl; }
    // Reloads the current page.
    void Refresh();
    // Offers a keyboard or mouse message aimed at the view or a window inside it to the
    // page first, so the page gets its accelerator keys; nonzero when consumed.
    BOOL PreTranslateMessage(MSG* msg);

    // Puts the factory's engine into `host` (the view window; none where the logic is
    // tested without windows) and starts loading `startUrl` when it is not empty.
    // False when there is no engine or it cannot start.
    bool CreateEngine(HWND host, const RECT& rect, const std::wstring& startUrl);

    CWebNotify m_notify;
    bool m_bNavigatePending = false;
    // The top-level browser object of the first commit after the last Navigate.
    const void* m_pTopFrame = nullptr;
    std::wstring m_strUrl;
    bool m_bNoScroll = true;
    // May be set by a subscriber while it handles WN_BEFORENAVIGATE.
    bool m_bCancelNavigate = false;
    bool m_bBlockNewWindow = false;
    // The next top-level navigation is a pop-up redirected into this view.
    bool m_bRedirectNext = false;
    HWND m_hWnd = nullptr;

private:
    void OnBeforeNavigate(const BrowserFrame& frame, const std::wstring& url,
                          bool* cancel) override;
    void OnNavigateComplete(const BrowserFrame& frame, const std::wstring& url) override;
    void OnDocumentComplete(const BrowserFrame& frame, const std::wstring& url) override;
    void OnNavigateError(const BrowserFrame& frame, const std::wstring& url, HRESULT status,
                         bool* cancel) override;
    void OnNewWindowRequest(bool* cancel) override;
    void OnNewWindow(DWORD flags, const std::wstring& url, const std::wstring& openerUrl,
                     bool* cancel) override;
    void OnTitleChange(const std::wstring& title) override;
    void OnGetExternal(void** external) override;
    bool HidesScrollBars() override { return m_bNoScroll; }

    void Fire(UINT code, UINT_PTR parameter = 0);
    LONG_PTR Self() const { return reinterpret_cast<LONG_PTR>(this); }

    // The view window's side (browser_view_window.cpp).
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool Contains(HWND window) const;
    // The window finds its view through a table the view leaves when it dies: a form's
    // members die before its base destroys the form's window (and with it this one).
    void AttachWindow(HWND hwnd);
    void DetachWindow();
    static CBrowserView* FromWindow(HWND hwnd);

    std::unique_ptr<IBrowserEngine> m_engine;
    // The address the view itself last asked its engine for, until it is announced:
    // the view's own navigation, not the page's.
    std::wstring m_ownNavigation;
    // The top-level page on show, as last committed.
    std::wstring m_pageUrl;
};
