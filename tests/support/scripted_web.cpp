/*
 * Keeps the scripts of pages, keyed by exact address, and the list of live scripted engines, and
 * installs the scripted engine factory for the lifetime of a CScriptedWeb. Pages are built by
 * chaining ScriptedPage calls, each appending one step, and engines read them through Find when
 * they load an address.
 */
#include "tests/support/scripted_web.h"

#include "tests/support/scripted_engine.h"

#include <algorithm>
#include <memory>
#include <utility>

ScriptedPage& ScriptedPage::Add(ScriptedStep::Kind kind, const std::wstring& text, HRESULT status,
                                DWORD flags) {
    m_steps.push_back(ScriptedStep{kind, text, status, flags});
    // Returning the page lets calls chain, as in Page(url).Title(t).PopUp(p).
    return *this;
}

ScriptedPage& ScriptedPage::Title(const std::wstring& title) {
    return Add(ScriptedStep::Kind::Title, title);
}

ScriptedPage& ScriptedPage::Frame(const std::wstring& url) {
    return Add(ScriptedStep::Kind::Frame, url);
}

ScriptedPage& ScriptedPage::FrameError(const std::wstring& url, HRESULT status) {
    return Add(ScriptedStep::Kind::FrameError, url, status);
}

ScriptedPage& ScriptedPage::PopUp(const std::wstring& url, DWORD flags) {
    return Add(ScriptedStep::Kind::PopUp, url, S_OK, flags);
}

ScriptedPage& ScriptedPage::PopUpRequest() {
    return Add(ScriptedStep::Kind::PopUpRequest, std::wstring());
}

ScriptedPage& ScriptedPage::AskExternal() {
    return Add(ScriptedStep::Kind::AskExternal, std::wstring());
}

// The steps stay recorded, but an engine plays none of them once the page fails.
ScriptedPage& ScriptedPage::Fails(HRESULT status) {
    m_failed = true;
    m_failure = status;
    return *this;
}

CScriptedWeb::CScriptedWeb() {
    // The factory being replaced is kept so the destructor can put it back.
    m_replaced =
        SetBrowserEngineFactory([this] { return std::make_unique<CScriptedEngine>(this); });
}

CScriptedWeb::~CScriptedWeb() {
    SetBrowserEngineFactory(std::move(m_replaced));
    // Engines that outlive the web are cut loose: they no longer unregister from it, and they load
    // every address as an unscripted page.
    for (CScriptedEngine* engine : m_engines) engine->m_web = nullptr;
}

const ScriptedPage* CScriptedWeb::Find(const std::wstring& url) const {
    const auto found = m_pages.find(url);
    return found == m_pages.end() ? nullptr : &found->second;
}

void CScriptedWeb::Remove(CScriptedEngine* engine) {
    m_engines.erase(std::remove(m_engines.begin(), m_engines.end(), engine), m_engines.end());
}

bool CScriptedWeb::RunPending() {
    bool ran = false;
    // Each round gives every engine one step, and rounds repeat until a round runs nothing. With
    // three events on A and one on B, round one plays A and B, rounds two and three play A, and
    // round four finds none and stops.
    for (bool progress = true; progress;) {
        progress = false;
        // Engines may come and go while their events play (a form opens another view).
        for (std::size_t i = 0; i < m_engines.size(); ++i) {
            // size() is re-read on each pass, so an engine created during this round gets its step
            // in the same round.
            if (m_engines[i]->Step()) progress = ran = true;
        }
    }
    return ran;
}
