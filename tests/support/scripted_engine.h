// The scripted engine: a browser engine that plays the pages of a CScriptedWeb and
// records what its view asked of it. Like a real engine it announces a navigation at
// once (the view may cancel it inside its own Navigate call) and delivers the rest of
// the page's events later, one by one, when the test (or CScriptedWeb::RunPending)
// lets it run. An engine must not be destroyed from inside one of its own events.
#pragma once

#include "forms/browser/browser_engine.h"
#include "tests/support/scripted_page_window.h"
#include "tests/support/scripted_web.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A navigation the view asked for.
struct ScriptedRequest {
    std::wstring url;
    std::string postData;
    std::wstring headers;
};

class CScriptedEngine : public IBrowserEngine {
public:
    // Plays the pages of `web`; without one every address loads as an empty page.
    explicit CScriptedEngine(CScriptedWeb* web);
    CScriptedEngine(const CScriptedEngine&) = delete;
    CScriptedEngine& operator=(const CScriptedEngine&) = delete;
    ~CScriptedEngine() override;

    bool Create(HWND host, const RECT& rect, IBrowserEngineEvents* events) override;
    bool Navigate(const std::wstring& url, const std::string& postData,
                  const std::wstring& headers) override;
    void Refresh() override { ++m_refreshes; }
    void SetSilent(bool silent) override { m_silent = silent; }
    void FocusPage() override { ++m_pageFocuses; }
    void Resize(const RECT& rect) override;
    bool TranslateAccelerator(MSG* msg) override;

    // What the user or the page does: a link followed in the top-level page, a window
    // opened by a script of the current page.
    void FollowLink(const std::wstring& url) { Load(url); }
    // A script of the page sends it to `url` by itself, without the user.
    void PageNavigates(const std::wstring& url) { Load(url, true); }
    void OpenPopUp(const std::wstring& url, DWORD flags = 0);

    // Plays the next pending event; false when there was none.
    bool Step();
    bool HasPending() const { return !m_pending.empty(); }

    // How the engine answers.
    void SetRefusesNavigation(bool refuses) { m_refusesNavigation = refuses; }
    void SetConsumesAccelerators(bool consumes) { m_consumesAccelerators = consumes; }

    // What the view asked, and what became of the pages.
    HWND Host() const { return m_host; }
    const RECT& Rect() const { return m_rect; }
    const std::vector<ScriptedRequest>& Requests() const { return m_requests; }
    int Refreshes() const { return m_refreshes; }
    bool Silent() const { return m_silent; }
    int PageFocuses() const { return m_pageFocuses; }
    // The messages offered as accelerators.
    const std::vector<UINT>& Accelerators() const { return m_accelerators; }
    // Navigations the view cancelled, by address, in any frame.
    const std::vector<std::wstring>& Cancelled() const { return m_cancelled; }
    // The committed top-level address.
    const std::wstring& CurrentUrl() const { return m_top.url; }
    // Pop-ups that were let open, as new windows, by address.
    const std::vector<std::wstring>& OpenedWindows() const { return m_openedWindows; }
    // Failed addresses for which the engine's own error page shows.
    const std::vector<std::wstring>& ErrorPages() const { return m_errorPages; }
    // Addresses of the documents shown without scroll bars.
    const std::vector<std::wstring>& ScrollBarsHidden() const { return m_scrollBarsHidden; }
    // What each request for the external object was given.
    const std::vector<void*>& Externals() const { return m_externals; }

private:
    friend class CScriptedWeb;

    struct Frame {
        std::wstring url;
    };

    // Announces `url` in the top-level frame and, unless cancelled, leaves the current
    // page and queues the events of the new one.
    void Load(const std::wstring& url, bool pageOnItsOwn = false);
    void Queue(std::function<void()> event) { m_pending.push_back(std::move(event)); }
    void QueueStep(const ScriptedStep& step);
    // A sub-frame loading or failing to load `url`, all at once.
    void LoadFrame(Frame& frame, const std::wstring& url);
    void FailFrame(Frame& frame, const std::wstring& url, HRESULT status);
    void ReportError(Frame& frame, bool topLevel, const std::wstring& url, HRESULT status);
    void CompleteFrame(Frame& frame, bool topLevel);
    static BrowserFrame Of(const Frame& frame, bool topLevel) { return {&frame, topLevel}; }

    CScriptedWeb* m_web;
    IBrowserEngineEvents* m_events = nullptr;
    HWND m_host = nullptr;
    RECT m_rect{};
    Frame m_top;
    std::deque<Frame> m_subFrames;  // a deque keeps the frames' addresses, their ids
    std::deque<std::function<void()>> m_pending;

    bool m_refusesNavigation = false;
    bool m_consumesAccelerators = false;
    std::vector<ScriptedRequest> m_requests;
    int m_refreshes = 0;
    bool m_silent = false;
    int m_pageFocuses = 0;
    std::vector<UINT> m_accelerators;
    std::vector<std::wstring> m_cancelled;
    std::vector<std::wstring> m_openedWindows;
    std::vector<std::wstring> m_errorPages;
    std::vector<std::wstring> m_scrollBarsHidden;
    std::vector<void*> m_externals;
    // Shows the top-level page's title and address where the view has a window.
    std::unique_ptr<CScriptedPageWindow> m_page;
};
