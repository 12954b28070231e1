// The game form: the resizable window the game runs in, with a title bar of its
// own (logo, title, the portal's buttons, settings, tray, minimise, maximise and
// close) above the browser view that shows the game. It can hide in the
// notification area and switch start with Windows on and off. Its window's
// destruction brings the login screen back.
#pragma once

#include "base/platform.h"
#include "forms/browser/browser_view.h"
#include "forms/form_host.h"
#include "res/resource_ids.h"
#include "ui/zu_button.h"
#include "ui/zu_form.h"
#include "ui/zu_image.h"
#include "ui/zu_label.h"

#include <string>

class CFormGame : public CZuForm {
public:
    // The form opens its pages outside through `host`.
    explicit CFormGame(IFormHost& host);
    // Waits for a cache cleaning still running.
    ~CFormGame() override;

    bool OnLButtonDown(WPARAM flags, const POINT* point) override;
    bool OnLButtonUp(WPARAM flags, const POINT* point) override;
    bool OnLButtonDblClk(WPARAM flags, const POINT* point) override;
    void OnActivate() override;
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Keyboard and mouse messages go to the page first.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Creates the window, its controls and the view, which starts loading `url`;
    // the window is not shown yet (Maximize shows it).
    virtual bool CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                            const std::wstring& url);
    // Fills the work area and shows the window; false before the window exists.
    bool Maximize();
    // Back to the form's own size, centred in the work area; false before the
    // window exists.
    bool RestoreSize();
    // Places the title bar, its controls and the view for the current size.
    void LayoutControls();
    void OnWebNotify(UINT code, UINT_PTR parameter, LONG_PTR value);
    // Cleans the browser cache on a thread of its own; ignored while one runs.
    void StartCacheCleaning();

    // The notification area (tray_icon.cpp).
    void AddTrayIcon(HICON icon);
    void HideToTray();
    bool RemoveTrayIcon();
    void OnTrayIcon(UINT mouseMessage);
    bool ShowTrayMenu();

    // Start with Windows (autostart.cpp).
    bool IsStartWithWindows();
    bool SetStartWithWindows(bool enable);

    CZuImage m_imgTitle;
    CZuButton m_btnClose;
    CZuButton m_btnMinimize;
    CZuButton m_btnMaximize;
    CZuButton m_btnTray;
    CZuButton m_btnSettings;
    CZuButton m_btnForum;
    CZuButton m_btnHome;
    CZuButton m_btnPay;
    CZuButton m_btnService;
    CZuImage m_imgLogo;
    CZuLabel m_lblTitle;
    CBrowserView m_view;
    NOTIFYICONDATAW m_nid{};
    bool m_bTrayIcon = false;
    bool m_bMaximized = false;
    HANDLE m_hCleanThread = nullptr;

private:
    void AddTitleButton(CZuButton* button, UINT normal, UINT active);
    // The window at `size`, top-left at `at`, shown and laid out.
    void PlaceWindow(POINT at, SIZE size);
    bool IsTitle(const CZuBaseControl* control) const;
    void OpenPortalPage(PortalPage page);
    void ShowSettingsMenu();
    // Ends the cleaning thread (waiting at most `milliseconds`) and forgets it.
    void FinishCacheCleaning(DWORD milliseconds);

    IFormHost& m_host;
    HINSTANCE m_hInstance = nullptr;  // the module whose menus and icon the form shows
};
