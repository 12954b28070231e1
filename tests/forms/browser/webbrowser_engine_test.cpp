// The system WebBrowser control in a view window. Under Wine the control is created and
// accepts navigations but never loads a page, so this checks embedding, the calls the
// view makes and the tear-down, not page events.
#include "forms/browser/browser_view.h"
#include "forms/browser/document_mode_win.h"
#include "forms/browser/webbrowser_engine_win.h"
#include "tests/support/notice_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ComApartment {
public:
    // OLE is initialised for the thread before the control is created and is uninitialised when
    // each test ends.
    ComApartment() { OleInitialize(nullptr); }
    ~ComApartment() { OleUninitialize(); }
};

TEST(WebBrowserEngine, EmbedsInTheViewWindowNavigatesAndCloses) {
    ComApartment apartment;
    const HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 800, 600, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    {
        CBrowserView view;
        NoticeRecorder recorder(view);
        const HWND hwnd = view.Create(parent, RECT{0, 0, 624, 396}, L"about:blank");
        ASSERT_NE(hwnd, nullptr);
        // The view's window holds the control's own window as a child.
        EXPECT_NE(GetWindow(hwnd, GW_CHILD), nullptr);  // the control's own window
        EXPECT_TRUE(view.Navigate(L"http://127.0.0.2:1/login"));
        EXPECT_TRUE(view.m_bNavigatePending);
        // A second navigation with a POST body must also be accepted.
        EXPECT_TRUE(view.Navigate(L"http://127.0.0.2:1/login", "a=1&b=2"));
        view.Refresh();
        MoveWindow(hwnd, 0, 0, 300, 200, FALSE);
        SetFocus(hwnd);
        MSG msg{};
        msg.hwnd = hwnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_TAB;
        // This exercises the view's keyboard path with a Tab key. Its result is not checked, only
        // that the call returns.
        view.PreTranslateMessage(&msg);
        // Destroying the parent destroys the view's child window too. The view must then report no
        // window and refuse further navigations, before its destructor runs at the end of the
        // scope.
        DestroyWindow(parent);
        EXPECT_EQ(view.m_hWnd, nullptr);
        EXPECT_FALSE(view.Navigate(L"http://127.0.0.2:1/"));
    }
}

constexpr wchar_t kEmulationKey[] =
    L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

// The emulation value listed for `name`, or -1.
long long EmulationValue(const std::wstring& name) {
    // RRF_RT_REG_DWORD accepts only a DWORD value, so a value stored as text also reads as -1. The
    // long long return keeps -1 apart from every DWORD.
    DWORD mode = 0;
    DWORD size = sizeof(mode);
    if (RegGetValueW(HKEY_CURRENT_USER, kEmulationKey, name.c_str(), RRF_RT_REG_DWORD, nullptr,
                     &mode, &size) != ERROR_SUCCESS)
        return -1;
    return mode;
}

TEST(WebBrowserEngine, ListsItsProgramForTheNewestDocumentModeBeforeTheControlExists) {
    ComApartment apartment;
    const std::wstring name = ProgramFileName();
    EXPECT_EQ(name, L"browser_webbrowser_tests.exe");
    // The value is removed first, so the check below sees only what Create writes.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kEmulationKey, name.c_str());
    ASSERT_EQ(EmulationValue(name), -1);
    const HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    {
        CWebBrowserEngine engine;
        EXPECT_TRUE(engine.Create(parent, RECT{0, 0, 200, 100}, nullptr));
        EXPECT_EQ(EmulationValue(name), 11001);
    }
    DestroyWindow(parent);
}

TEST(DocumentMode, AnOlderOrForeignValueIsReplacedAndOthersAreLeftAlone) {
    const std::wstring other = L"someone-else.exe";
    const DWORD ie7 = 7000;
    // Another program's value must survive untouched.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kEmulationKey, other.c_str(), REG_DWORD, &ie7,
                              sizeof(ie7)),
              ERROR_SUCCESS);
    const std::wstring mine = L"tovra-mode-test.exe";
    const wchar_t text[] = L"11001";
    // The program's own value exists but as text. Reading it through EmulationValue after the call
    // proves that it was rewritten as a DWORD.
    ASSERT_EQ(
        RegSetKeyValueW(HKEY_CURRENT_USER, kEmulationKey, mine.c_str(), REG_SZ, text, sizeof(text)),
        ERROR_SUCCESS);
    EXPECT_TRUE(SetLatestDocumentMode(mine));
    EXPECT_EQ(EmulationValue(mine), 11001);
    // A second call on an already correct value still succeeds and leaves it as it is.
    EXPECT_TRUE(SetLatestDocumentMode(mine));  // twice is the same
    EXPECT_EQ(EmulationValue(other), 7000);
    // An empty program name is refused.
    EXPECT_FALSE(SetLatestDocumentMode(L""));
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kEmulationKey, mine.c_str());
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kEmulationKey, other.c_str());
}

// What the real control reports to its view, as text, with the frame each event
// came from.
class EventLog final : public IBrowserEngineEvents {
public:
    void OnBeforeNavigate(const BrowserFrame& frame, const std::wstring& url, bool*) override {
        Add(L"before", frame, url);
    }
    void OnNavigateComplete(const BrowserFrame& frame, const std::wstring& url) override {
        Add(L"commit", frame, url);
    }
    void OnDocumentComplete(const BrowserFrame& frame, const std::wstring& url) override {
        Add(L"complete", frame, url);
    }
    void OnNavigateError(const BrowserFrame& frame, const std::wstring& url, HRESULT,
                         bool*) override {
        Add(L"error", frame, url);
    }
    void OnNewWindowRequest(bool*) override { events.push_back(L"new window"); }
    void OnNewWindow(DWORD, const std::wstring& url, const std::wstring&, bool*) override {
        events.push_back(L"new window " + url);
    }
    void OnTitleChange(const std::wstring& title) override { events.push_back(L"title " + title); }
    void OnGetExternal(void**) override { events.push_back(L"external"); }
    // Answering true lets the engine take its scroll-bar path with the real control.
    bool HidesScrollBars() override { return true; }

    std::vector<std::wstring> events;

private:
    void Add(const wchar_t* what, const BrowserFrame& frame, const std::wstring& url) {
        // Each entry reads like "before top about:blank", so the frame is checked by searching for
        // " sub ".
        events.push_back(std::wstring(what) + (frame.topLevel ? L" top " : L" sub ") + url);
    }
};

// The real control's own event arguments, decoded: under Wine, whose HTML engine is
// not installed here, a blank page is announced and then fails; with the engine it
// completes. Either way every event names the top frame and the page's address.
TEST(WebBrowserEngine, TheRealControlsEventsOfABlankPageReachTheViewFromTheTopFrame) {
    ComApartment apartment;
    const HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 300, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    EventLog log;
    {
        CWebBrowserEngine engine;
        ASSERT_TRUE(engine.Create(parent, RECT{0, 0, 400, 300}, &log));
        ASSERT_TRUE(engine.Navigate(L"about:blank", std::string(), std::wstring()));
        // The control announces the navigation before Navigate returns; the rest comes
        // through the message loop, delivered here until the load has ended.
        const auto ended = [&log] {
            return std::find_if(log.events.begin(), log.events.end(), [](const std::wstring& e) {
                       return e == L"complete top about:blank" || e == L"error top about:blank";
                   }) != log.events.end();
        };
        // The load is waited for at most ten seconds, counted in ticks.
        const DWORD deadline = GetTickCount() + 10000;
        while (!ended()) {
            // Unsigned subtraction cast to LONG survives a tick-count wrap. For example, a
            // deadline of 5 with the count at 0xFFFFFFF0 leaves 21 ms, and a deadline already
            // passed gives a value of zero or below.
            const LONG left = static_cast<LONG>(deadline - GetTickCount());
            if (left <= 0) break;
            // With no handles, this waits until any message arrives or the time left runs out, and
            // every queued message is then dispatched.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        }
        ASSERT_TRUE(ended());
        // The announcement must come first, before any commit, completion or error.
        EXPECT_EQ(log.events.front(), L"before top about:blank");
        for (const std::wstring& event : log.events) {
            EXPECT_EQ(event.find(L" sub "), std::wstring::npos) << event;
        }
    }
    DestroyWindow(parent);
}

TEST(WebBrowserEngine, NeedsAWindow) {
    ComApartment apartment;
    CWebBrowserEngine engine;
    // Without a host window, creation fails and the engine refuses navigation. Refresh and
    // FocusPage must still return without a control.
    EXPECT_FALSE(engine.Create(nullptr, RECT{0, 0, 10, 10}, nullptr));
    EXPECT_FALSE(engine.Navigate(L"about:blank", std::string(), std::wstring()));
    engine.Refresh();
    engine.FocusPage();
}

}  // namespace
