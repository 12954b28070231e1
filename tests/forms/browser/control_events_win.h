// The WebBrowser control's events as the control itself delivers them to its sink:
// IDispatch::Invoke with the arguments last first, texts and numbers behind
// VT_BYREF|VT_VARIANT wrappers, the POST body behind two of them, cancel flags as
// VT_BOOL|VT_BYREF, and the frame as the browser object's IDispatch (the top frame's
// or a sub-frame's).
//
// CControlPages is an engine that plays pages through those events into the real
// sink and site of the Windows engine, so the view behind them answers exactly as it
// would to the control. Its frames are real WebBrowser objects, so the sink's
// identity checks and its scroll-bar step run against the system's own objects.
#pragma once

#include "base/com_ptr_win.h"
#include "base/platform.h"
#include "forms/browser/browser_engine.h"
#include "forms/browser/webbrowser_events_win.h"
#include "forms/browser/webbrowser_site_win.h"

#include <exdisp.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// One event's arguments, added in the order the interface declares them.
class ControlEvent {
public:
    ControlEvent() = default;
    ControlEvent(const ControlEvent&) = delete;
    ControlEvent& operator=(const ControlEvent&) = delete;
    ~ControlEvent();

    ControlEvent& Frame(IDispatch* browser);            // VT_DISPATCH
    ControlEvent& ByRefText(const std::wstring& text);  // VT_BYREF|VT_VARIANT to VT_BSTR
    ControlEvent& ByRefLong(LONG value);                // VT_BYREF|VT_VARIANT to VT_I4
    // VT_BYREF|VT_VARIANT to VT_BYREF|VT_VARIANT to VT_ARRAY|VT_UI1 (VT_EMPTY when
    // there is no body).
    ControlEvent& ByRefPost(const std::string& bytes);
    ControlEvent& Text(const std::wstring& text);  // VT_BSTR
    ControlEvent& Long(LONG value);                // VT_I4
    ControlEvent& Bool(bool value);                // VT_BOOL
    ControlEvent& Cancel();                        // VT_BOOL|VT_BYREF, VARIANT_FALSE
    ControlEvent& NewBrowserSlot();                // VT_BYREF|VT_DISPATCH, empty

    // Delivers the event to `sink` through IDispatch::Invoke.
    HRESULT Deliver(IDispatch* sink, DISPID id);
    VARIANT_BOOL cancel = VARIANT_FALSE;

private:
    VARIANT& Inner();
    std::vector<VARIANT> m_args;  // in declaration order
    std::deque<VARIANT> m_inner;  // what the wrappers point to (stable addresses)
    IDispatch* m_newBrowser = nullptr;
};

class CControlPages final : public IBrowserEngine {
public:
    CControlPages();
    ~CControlPages() override;

    bool Create(HWND host, const RECT& rect, IBrowserEngineEvents* events) override;
    bool Navigate(const std::wstring& url, const std::string& postData,
                  const std::wstring& headers) override;
    void Refresh() override {}
    void SetSilent(bool silent) override { m_silent = silent; }
    void FocusPage() override {}
    void Resize(const RECT&) override {}
    bool TranslateAccelerator(MSG*) override { return false; }

    // The control's events, one each; those with a cancel flag give its final value.
    bool BeforeNavigate2(IDispatch* frame, const std::wstring& url, const std::string& post,
                         const std::wstring& headers, LONG flags = 0,
                         const std::wstring& frameName = std::wstring());
    void NavigateComplete2(IDispatch* frame, const std::wstring& url);
    void DocumentComplete(IDispatch* frame, const std::wstring& url);
    bool NavigateError(IDispatch* frame, const std::wstring& url, LONG status);
    bool NewWindow2();
    bool NewWindow3(DWORD flags, const std::wstring& url, const std::wstring& opener);
    void TitleChange(const std::wstring& title);
    bool WindowClosing(bool childWindow);

    // Pages: a link followed in the top-level page, a script opening a window, a page
    // (or its sub-frame, when `frame` is not empty) failing on the next navigation.
    void FollowLink(const std::wstring& url);
    void OpenPopUp(const std::wstring& url, DWORD flags = 0);
    void FailNext(const std::wstring& frame, LONG status);
    // Plays the queued events, as the message loop would deliver them.
    void RunPending();

    IDispatch* Top() const { return m_top.get(); }
    IDispatch* SubFrame() const { return m_subFrame.get(); }
    CWebBrowserSite* Site() const { return m_site.get(); }
    CWebBrowserEvents* Sink() const { return m_sink.get(); }
    bool Silent() const { return m_silent; }
    std::size_t Requests() const { return m_requests; }
    const std::vector<std::wstring>& Cancelled() const { return m_cancelled; }
    const std::vector<std::wstring>& OpenedWindows() const { return m_opened; }
    const std::vector<std::wstring>& ErrorPages() const { return m_errorPages; }
    const std::wstring& Current() const { return m_current; }

private:
    void Load(const std::wstring& url, const std::string& post, const std::wstring& headers);

    ComPtr<IDispatch> m_top;
    ComPtr<IDispatch> m_subFrame;
    ComPtr<CWebBrowserSite> m_site;
    ComPtr<CWebBrowserEvents> m_sink;
    std::deque<std::function<void()>> m_pending;
    bool m_silent = false;
    bool m_failNext = false;
    std::wstring m_failFrame;
    LONG m_failStatus = 0;
    std::size_t m_requests = 0;
    std::vector<std::wstring> m_cancelled;
    std::vector<std::wstring> m_opened;
    std::vector<std::wstring> m_errorPages;
    std::wstring m_current;
};
