// The narrow interface between the browser view and whatever renders its pages. The
// view holds all the behaviour (filters, flags, notifications); an engine only shows
// pages in the view's window and reports what its pages do, with events shaped like
// those of the system WebBrowser control.
#pragma once

#include "base/platform.h"

#include <functional>
#include <memory>
#include <string>

// A frame's browser object: the top-level document's or a sub-frame's. The id is only
// compared, never dereferenced by the view.
struct BrowserFrame {
    const void* id;
    bool topLevel;
    // The page started this navigation by itself, with no click or key of the
    // player behind it. Engines that cannot tell leave it false.
    bool pageOnItsOwn = false;
};

// What an engine reports, on the user-interface thread, while it runs.
class IBrowserEngineEvents {
public:
    // A navigation is about to start; setting *cancel stops it.
    virtual void OnBeforeNavigate(const BrowserFrame& frame, const std::wstring& url,
                                  bool* cancel) = 0;
    // A frame has committed to a new document.
    virtual void OnNavigateComplete(const BrowserFrame& frame, const std::wstring& url) = 0;
    // A frame's document has finished loading.
    virtual void OnDocumentComplete(const BrowserFrame& frame, const std::wstring& url) = 0;
    // A navigation failed with `status`; setting *cancel suppresses the engine's error page.
    virtual void OnNavigateError(const BrowserFrame& frame, const std::wstring& url, HRESULT status,
                                 bool* cancel) = 0;
    // A page wants a new window but the engine cannot tell its address yet; setting
    // *cancel refuses it.
    virtual void OnNewWindowRequest(bool* cancel) = 0;
    // A page wants a new window at `url` (flags as the engine gives them, `openerUrl` the
    // page asking); setting *cancel refuses it.
    virtual void OnNewWindow(DWORD flags, const std::wstring& url, const std::wstring& openerUrl,
                             bool* cancel) = 0;
    virtual void OnTitleChange(const std::wstring& title) = 0;
    // A page asks for the host's external object; *external starts empty and may be
    // filled with an object the page then owns one reference of (a COM IDispatch).
    virtual void OnGetExternal(void** external) = 0;
    // Whether pages are shown without scroll bars; asked whenever the engine sets up or
    // finishes a document.
    virtual bool HidesScrollBars() = 0;

protected:
    ~IBrowserEngineEvents() = default;
};

// One page renderer inside one view window. Destroying the engine closes the page and
// stops its events.
class IBrowserEngine {
public:
    virtual ~IBrowserEngine() = default;

    // Puts the engine into `host` (the view's window, or none where tests run without
    // windows) at `rect` in the host's client coordinates; nothing dropped on the page
    // is ever opened. Events go to `events` until the engine is destroyed.
    virtual bool Create(HWND host, const RECT& rect, IBrowserEngineEvents* events) = 0;
    // Starts loading `url`, as a POST of `postData` (sent byte for byte) when it is not
    // empty. `headers` are extra request header lines, each ending in CR LF. A refused
    // navigation gives false.
    virtual bool Navigate(const std::wstring& url, const std::string& postData,
                          const std::wstring& headers) = 0;
    virtual void Refresh() = 0;
    // A silent engine shows no dialog boxes (script errors and the like).
    virtual void SetSilent(bool silent) = 0;
    // Gives the keyboard focus to the page itself.
    virtual void FocusPage() = 0;
    // The host window was moved or resized: the page fills `rect`.
    virtual void Resize(const RECT& rect) = 0;
    // Offers a keyboard or mouse message to the page before it is dispatched; true when
    // the page consumed it (an accelerator such as Tab or Enter).
    virtual bool TranslateAccelerator(MSG* msg) = 0;
};

// The process-wide way views get their engine. Windows has the system's control in
// every program; on Linux a program's entry registers the engine it links (the
// desktop edition WebKitGTK's), and without one a view has no engine and behaves as
// a view whose control cannot be reached. Tests register their scripted engine.
using BrowserEngineFactory = std::function<std::unique_ptr<IBrowserEngine>()>;

// Makes `factory` the source of every view's engine from now on and returns the one
// it replaces; an empty factory stands for the platform's default.
BrowserEngineFactory SetBrowserEngineFactory(BrowserEngineFactory factory);
// A new engine from the current factory; none where the platform has no engine.
std::unique_ptr<IBrowserEngine> CreateBrowserEngine();

#ifndef _WIN32
// The desktop edition's engine (webkit_engine_linux.cpp), in the programs that link
// browser_webkit.
std::unique_ptr<IBrowserEngine> CreateWebKitEngine();
#endif
