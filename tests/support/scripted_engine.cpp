/*
 * Plays scripted pages for a view. Navigate, FollowLink and PageNavigates all go through Load,
 * which announces the address to the events sink at once and then queues closures for the commit,
 * the page's scripted steps and completion. Step plays one queued closure at a time. Each closure
 * calls back into the events sink and records the outcome in the vectors the test reads. Every
 * engine registers with its CScriptedWeb so that RunPending can step it.
 */
#include "tests/support/scripted_engine.h"

#include "base/address_rules.h"

#include <utility>

CScriptedEngine::CScriptedEngine(CScriptedWeb* web) : m_web(web) {
    // Joining the web's list is what lets RunPending step this engine; the destructor leaves the
    // list so the web stops stepping it once it is gone.
    if (m_web) m_web->Add(this);
}

CScriptedEngine::~CScriptedEngine() {
    if (m_web) m_web->Remove(this);
}

bool CScriptedEngine::Create(HWND host, const RECT& rect, IBrowserEngineEvents* events) {
    m_host = host;
    m_rect = rect;
    m_events = events;
    // Without a host no page window is made, and every use of m_page below checks for that.
    if (host) m_page = std::make_unique<CScriptedPageWindow>(host, rect);
    return true;
}

void CScriptedEngine::Resize(const RECT& rect) {
    m_rect = rect;
    if (m_page) m_page->Resize(rect);
}

bool CScriptedEngine::Navigate(const std::wstring& url, const std::string& postData,
                               const std::wstring& headers) {
    // Recorded before the refusal check, so refused navigations still appear in Requests().
    m_requests.push_back(ScriptedRequest{url, postData, headers});
    // Before Create there is no events sink to announce to, so nothing loads.
    if (m_refusesNavigation || !m_events) return false;
    Load(url);
    return true;
}

bool CScriptedEngine::TranslateAccelerator(MSG* msg) {
    m_accelerators.push_back(msg->message);
    return m_consumesAccelerators;
}

bool CScriptedEngine::Step() {
    if (m_pending.empty()) return false;
    // The event is moved out and popped before it runs, because it may queue further events or,
    // through Load, clear m_pending altogether.
    const std::function<void()> event = std::move(m_pending.front());
    m_pending.pop_front();
    event();
    return true;
}

void CScriptedEngine::Load(const std::wstring& url, bool pageOnItsOwn) {
    bool cancel = false;
    // pageOnItsOwn tells the view that the page, not the user, started this navigation.
    BrowserFrame frame = Of(m_top, true);
    frame.pageOnItsOwn = pageOnItsOwn;
    m_events->OnBeforeNavigate(frame, url, &cancel);
    if (cancel) {
        m_cancelled.push_back(url);
        return;
    }
    // A script address runs in the page, in whatever case its scheme is written.
    if (AddressScheme(url) == L"javascript") return;
    // Leaving the current page drops whatever of it was still pending, such as its unplayed title
    // or completion.
    m_pending.clear();
    const ScriptedPage* page = m_web ? m_web->Find(url) : nullptr;
    // A failed page queues only its error, with no commit, steps or completion, so CurrentUrl
    // keeps the previous address.
    if (page && page->Failed()) {
        const HRESULT status = page->Failure();
        Queue([this, url, status] { ReportError(m_top, true, url, status); });
        return;
    }
    // For a page scripted as Title(L"A").Frame(f), the queue ends up holding four events: commit,
    // title, frame and completion; an unscripted address gets only commit and completion.
    Queue([this, url] {
        m_top.url = url;
        if (m_page) m_page->ShowPage(url);
        m_events->OnNavigateComplete(Of(m_top, true), url);
    });
    if (page) {
        for (const ScriptedStep& step : page->Steps()) QueueStep(step);
    }
    Queue([this] { CompleteFrame(m_top, true); });
}

void CScriptedEngine::QueueStep(const ScriptedStep& step) {
    switch (step.kind) {
        case ScriptedStep::Kind::Title:
            // Each closure captures copies of the step's values, so it does not refer back to the
            // ScriptedPage it came from.
            Queue([this, title = step.text] {
                if (m_page) m_page->ShowTitle(title);
                m_events->OnTitleChange(title);
            });
            break;
        case ScriptedStep::Kind::Frame:
            // The sub-frame entry is created when the step plays, not when it is queued.
            Queue([this, url = step.text] { LoadFrame(m_subFrames.emplace_back(), url); });
            break;
        case ScriptedStep::Kind::FrameError:
            Queue([this, url = step.text, status = step.status] {
                FailFrame(m_subFrames.emplace_back(), url, status);
            });
            break;
        case ScriptedStep::Kind::PopUp:
            Queue([this, url = step.text, flags = step.flags] { OpenPopUp(url, flags); });
            break;
        case ScriptedStep::Kind::PopUpRequest:
            Queue([this] {
                bool cancel = false;
                m_events->OnNewWindowRequest(&cancel);
                // No address is given here, so an allowed request is recorded as an empty entry in
                // OpenedWindows.
                if (!cancel) m_openedWindows.emplace_back();
            });
            break;
        case ScriptedStep::Kind::AskExternal:
            Queue([this] {
                void* external = nullptr;
                m_events->OnGetExternal(&external);
                // Whatever the view wrote is recorded, or nullptr when it left the pointer
                // untouched.
                m_externals.push_back(external);
            });
            break;
    }
}

// Announces, commits and completes a sub-frame within one event; a cancel leaves frame.url empty
// and skips the rest.
void CScriptedEngine::LoadFrame(Frame& frame, const std::wstring& url) {
    bool cancel = false;
    m_events->OnBeforeNavigate(Of(frame, false), url, &cancel);
    if (cancel) {
        m_cancelled.push_back(url);
        return;
    }
    frame.url = url;
    m_events->OnNavigateComplete(Of(frame, false), url);
    CompleteFrame(frame, false);
}

void CScriptedEngine::FailFrame(Frame& frame, const std::wstring& url, HRESULT status) {
    bool cancel = false;
    m_events->OnBeforeNavigate(Of(frame, false), url, &cancel);
    if (cancel) {
        m_cancelled.push_back(url);
        return;
    }
    ReportError(frame, false, url, status);
}

void CScriptedEngine::ReportError(Frame& frame, bool topLevel, const std::wstring& url,
                                  HRESULT status) {
    bool cancel = false;
    m_events->OnNavigateError(Of(frame, topLevel), url, status, &cancel);
    // A cancel here means the view handles the failure itself, so only uncancelled failures count
    // as the engine's own error page.
    if (!cancel) m_errorPages.push_back(url);
}

void CScriptedEngine::CompleteFrame(Frame& frame, bool topLevel) {
    m_events->OnDocumentComplete(Of(frame, topLevel), frame.url);
    // The view is asked after every completed document, top-level or sub-frame, and each yes
    // records that document's address.
    if (m_events->HidesScrollBars()) m_scrollBarsHidden.push_back(frame.url);
}

void CScriptedEngine::OpenPopUp(const std::wstring& url, DWORD flags) {
    bool cancel = false;
    // The current top-level address goes along as the page opening the window; when a test calls
    // this directly, it runs at once instead of being queued.
    m_events->OnNewWindow(flags, url, m_top.url, &cancel);
    if (!cancel) m_openedWindows.push_back(url);
}
