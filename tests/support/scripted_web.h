// The pages a test scripts for the scripted engine, and the engines playing them. While
// a CScriptedWeb lives, every view gets a scripted engine over its pages, so a test (or
// an end-to-end run on the headless driver) drives whole forms without a real browser:
//
//   CScriptedWeb web;  // from here on views get scripted engines
//   web.Page(loginUrl).Title(L"登录").PopUp(qqUrl);
//   form.CreateForm(...);  // its view announces the login address at once
//   web.RunPending();      // the page commits, titles, opens its pop-up, completes
//   web.Engines().front()->FollowLink(gameUrl);  // the player goes on
#pragma once

#include "base/platform.h"
#include "forms/browser/browser_engine.h"

#include <map>
#include <string>
#include <vector>

class CScriptedEngine;

// One thing a page does while it loads, in the order the page was scripted.
struct ScriptedStep {
    enum class Kind { Title, Frame, FrameError, PopUp, PopUpRequest, AskExternal };
    Kind kind;
    std::wstring text;  // the title, or the address of the frame or pop-up
    HRESULT status;     // FrameError: the failure
    DWORD flags;        // PopUp: the new-window flags
};

// What loading an address does: it commits, plays its steps, then completes; or, when
// it fails, reports its failure instead. An address nobody scripted loads as an empty
// page; a "javascript:" address runs in the current page and loads nothing.
class ScriptedPage {
public:
    ScriptedPage& Title(const std::wstring& title);
    // A sub-frame of the page that loads `url`.
    ScriptedPage& Frame(const std::wstring& url);
    // A sub-frame of the page whose load of `url` fails with `status`.
    ScriptedPage& FrameError(const std::wstring& url, HRESULT status);
    // A script of the page opens a window at `url`.
    ScriptedPage& PopUp(const std::wstring& url, DWORD flags = 0);
    // A script of the page asks for a window without the engine telling where.
    ScriptedPage& PopUpRequest();
    // A script of the page asks the host for its external object.
    ScriptedPage& AskExternal();
    // The page itself cannot be loaded; `status` as the engine reports it (an HRESULT,
    // or an HTTP status such as 404).
    ScriptedPage& Fails(HRESULT status);

    bool Failed() const { return m_failed; }
    HRESULT Failure() const { return m_failure; }
    const std::vector<ScriptedStep>& Steps() const { return m_steps; }

private:
    ScriptedPage& Add(ScriptedStep::Kind kind, const std::wstring& text, HRESULT status = S_OK,
                      DWORD flags = 0);

    bool m_failed = false;
    HRESULT m_failure = S_OK;
    std::vector<ScriptedStep> m_steps;
};

class CScriptedWeb {
public:
    // Registers the scripted engine for every view created from now on; the
    // destructor registers the engine it replaced again.
    CScriptedWeb();
    CScriptedWeb(const CScriptedWeb&) = delete;
    CScriptedWeb& operator=(const CScriptedWeb&) = delete;
    ~CScriptedWeb();

    // The script of `url` (exactly that address), created empty on first use.
    ScriptedPage& Page(const std::wstring& url) { return m_pages[url]; }
    const ScriptedPage* Find(const std::wstring& url) const;

    // The live engines, oldest first.
    const std::vector<CScriptedEngine*>& Engines() const { return m_engines; }
    // Plays the pending events of every engine, round by round, until all are quiet, as
    // a message loop would deliver them; false when nothing was pending.
    bool RunPending();

private:
    friend class CScriptedEngine;
    void Add(CScriptedEngine* engine) { m_engines.push_back(engine); }
    void Remove(CScriptedEngine* engine);

    std::map<std::wstring, ScriptedPage> m_pages;
    std::vector<CScriptedEngine*> m_engines;
    BrowserEngineFactory m_replaced;
};
