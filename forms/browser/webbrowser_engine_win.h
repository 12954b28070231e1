// The Windows engine: the system WebBrowser control embedded in the view's window
// through our own OLE site, with its DWebBrowserEvents2 connected to the view.
#pragma once

#include "base/platform.h"
#include "forms/browser/browser_engine.h"
#include "base/com_ptr_win.h"
#include "forms/browser/webbrowser_events_win.h"
#include "forms/browser/webbrowser_site_win.h"

#include <exdisp.h>

class CWebBrowserEngine final : public IBrowserEngine {
public:
    CWebBrowserEngine() = default;
    CWebBrowserEngine(const CWebBrowserEngine&) = delete;
    CWebBrowserEngine& operator=(const CWebBrowserEngine&) = delete;
    ~CWebBrowserEngine() override;

    bool Create(HWND host, const RECT& rect, IBrowserEngineEvents* events) override;
    bool Navigate(const std::wstring& url, const std::string& postData,
                  const std::wstring& headers) override;
    void Refresh() override;
    void SetSilent(bool silent) override;
    void FocusPage() override;
    void Resize(const RECT& rect) override;
    bool TranslateAccelerator(MSG* msg) override;

private:
    ComPtr<CWebBrowserSite> m_site;
    ComPtr<IOleObject> m_object;
    ComPtr<IWebBrowser2> m_browser;
    ComPtr<CWebBrowserEvents> m_sink;
    ComPtr<IConnectionPoint> m_connection;
    DWORD m_cookie = 0;
};
