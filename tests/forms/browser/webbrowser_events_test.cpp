// The Windows browser host driven as the WebBrowser control drives it: every event
// arrives through the sink's IDispatch::Invoke with the control's own argument
// shapes, and the view behind the sink must answer as it does to the scripted engine.
#include "control_events_win.h"
#include "forms/browser/browser_view.h"
#include "tests/support/notice_recorder.h"
#include "view_event_cases.h"

#include <gtest/gtest.h>

#include <exdispid.h>
#include <mshtmhst.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using view_cases::Codes;

// Holds OLE initialised for its lifetime. As the first member of ControlHarness it is set up
// before the engine and view and torn down after them, because members are destroyed in reverse
// order.
class ComApartment {
public:
    ComApartment() { OleInitialize(nullptr); }
    ~ComApartment() { OleUninitialize(); }
};

// A view whose engine is CControlPages, playing the shared cases.
struct ControlHarness {
    // The factory is installed only around CreateEngine and then reset to nullptr, so later views
    // build their own engines. The lambda keeps a raw pointer in engine and hands the unique_ptr
    // to its caller, so engine never owns the pages.
    ControlHarness() {
        SetBrowserEngineFactory([this] {
            auto pages = std::make_unique<CControlPages>();
            engine = pages.get();
            return pages;
        });
        // The rectangle is 624 x 396 at the origin, and the start page is about:blank. The pending
        // work of that first load is run below only when creation succeeded, since engine stays
        // null otherwise.
        created = view.CreateEngine(nullptr, RECT{0, 0, 624, 396}, L"about:blank");
        SetBrowserEngineFactory(nullptr);
        EXPECT_TRUE(created);
        // New windows are blocked before the first pending run, so the shared cases always start
        // from a blocking view.
        view.m_bBlockNewWindow = true;
        if (created) engine->RunPending();
    }
    void Load(const std::wstring& url) {
        EXPECT_TRUE(view.Navigate(url));
        engine->RunPending();
    }
    void Follow(const std::wstring& url) {
        engine->FollowLink(url);
        engine->RunPending();
    }
    void PopUp(const std::wstring& url) {
        engine->OpenPopUp(url);
        engine->RunPending();
    }
    // The failure is armed on the engine before Load, so it is the navigation started by Load that
    // fails in the given frame with the given status.
    void LoadFailing(const std::wstring& url, const std::wstring& frame, HRESULT status) {
        engine->FailNext(frame, status);
        Load(url);
    }
    // Only the most recent cancellation counts. An empty list is checked first so back() is never
    // called on it.
    bool Cancelled(const std::wstring& url) const {
        return !engine->Cancelled().empty() && engine->Cancelled().back() == url;
    }
    std::size_t Requests() const { return engine->Requests(); }
    std::size_t OpenedWindows() const { return engine->OpenedWindows().size(); }
    std::vector<std::wstring> ErrorPages() const { return engine->ErrorPages(); }
    std::wstring Current() const { return engine->Current(); }

    // The apartment comes first so OLE is up before CControlPages and CBrowserView are
    // constructed.
    ComApartment apartment;
    CControlPages* engine = nullptr;
    CBrowserView view;
    NoticeRecorder recorder{view};
    bool created = false;
};

TEST(ControlEvents, NavigationFilters) {
    view_cases::PlayFilterCases<ControlHarness>();
}

TEST(ControlEvents, PopUps) {
    view_cases::PlayPopUpCases<ControlHarness>();
}

TEST(ControlEvents, NavigationErrors) {
    view_cases::PlayErrorCases<ControlHarness>();
}

class ControlView : public ::testing::Test {
protected:
    // Every fixture test below dereferences h.engine through control(), so a failed engine
    // creation stops the test here.
    void SetUp() override { ASSERT_TRUE(h.created); }
    ControlHarness h;
    CControlPages& control() { return *h.engine; }
};

// Three argument shapes are tried: an empty post, a form post with headers and flags 0x40, and a
// referer header aimed at the _self frame. Each must leave the navigation allowed (false) with one
// WN_BEFORENAVIGATE, and must set the view's URL.
TEST_F(ControlView, BeforeNavigateReadsTheAddressBesideAPostBodyAndHeaders) {
    const struct {
        const char* post;
        const wchar_t* headers;
        LONG flags;
        const wchar_t* frameName;
    } cases[] = {
        {"", L"", 0, L""},
        {"a=1&b=2", L"Content-Type: application/x-www-form-urlencoded\r\n", 0x40, L""},
        {"name=%D6%D0", L"Referer: http://login.example/\r\n", 0, L"_self"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.post);
        h.recorder.notices.clear();
        EXPECT_FALSE(control().BeforeNavigate2(control().Top(), L"http://login.example/servers",
                                               c.post, c.headers, c.flags, c.frameName));
        EXPECT_EQ(h.recorder.Codes(), (Codes{WN_BEFORENAVIGATE}));
        EXPECT_EQ(h.view.GetUrl(), L"http://login.example/servers");
        // The page's own download link is cancelled through the flag the control
        // passed (a frame's navigations are not the page's to act on).
        EXPECT_TRUE(control().BeforeNavigate2(control().Top(), L"http://dl.example/a.exe", c.post,
                                              c.headers, c.flags, c.frameName));
    }
}

// Each event is built in the order the chained calls add them: frame, URL, flags, target frame,
// post data, headers and the cancel slot. The allowed event presets its cancel to VARIANT_FALSE
// and checks it is left unchanged. The refused one checks VARIANT_TRUE is written back.
TEST_F(ControlView, ACancelIsWrittenAsVariantTrueAndAnAllowedFlagIsLeftAlone) {
    ControlEvent allowed;
    allowed.Frame(control().Top()).ByRefText(L"http://login.example/a").ByRefLong(0);
    allowed.ByRefText(L"").ByRefPost("").ByRefText(L"").Cancel();
    allowed.cancel = VARIANT_FALSE;
    EXPECT_EQ(allowed.Deliver(control().Sink(), DISPID_BEFORENAVIGATE2), S_OK);
    EXPECT_EQ(allowed.cancel, VARIANT_FALSE);

    ControlEvent refused;
    refused.Frame(control().Top()).ByRefText(L"http://dl.example/setup.exe").ByRefLong(0);
    refused.ByRefText(L"").ByRefPost("").ByRefText(L"").Cancel();
    EXPECT_EQ(refused.Deliver(control().Sink(), DISPID_BEFORENAVIGATE2), S_OK);
    EXPECT_EQ(refused.cancel, VARIANT_TRUE);
}

// Here the URL, flags and target frame are passed by value, not by reference, and the view must
// still read the same URL.
TEST_F(ControlView, ArgumentsPassedByValueReadAsThoseBehindWrappers) {
    ControlEvent event;
    event.Frame(control().Top()).Text(L"http://login.example/plain").Long(0).Text(L"");
    event.ByRefPost("").Text(L"").Cancel();
    event.Deliver(control().Sink(), DISPID_BEFORENAVIGATE2);
    EXPECT_EQ(h.view.GetUrl(), L"http://login.example/plain");
}

// All three events are malformed: one carries only a URL and a cancel slot, one carries no
// arguments, and one has an unknown dispatch id. Each must still return S_OK and raise no notice.
// A raw Invoke with null DISPPARAMS must also return S_OK.
TEST_F(ControlView, MalformedEventsAreAnsweredAndIgnored) {
    h.recorder.notices.clear();
    ControlEvent tooShort;
    tooShort.ByRefText(L"http://login.example/x").Cancel();
    EXPECT_EQ(tooShort.Deliver(control().Sink(), DISPID_BEFORENAVIGATE2), S_OK);
    ControlEvent none;
    EXPECT_EQ(none.Deliver(control().Sink(), DISPID_NAVIGATEERROR), S_OK);
    ControlEvent unknown;
    unknown.Text(L"x");
    EXPECT_EQ(unknown.Deliver(control().Sink(), 0x7777), S_OK);
    EXPECT_TRUE(h.recorder.notices.empty());
    EXPECT_EQ(control().Sink()->Invoke(DISPID_TITLECHANGE, IID_NULL, 0, DISPATCH_METHOD, nullptr,
                                       nullptr, nullptr, nullptr),
              S_OK);
}

// The first navigation is run to completion. The second is left pending, so m_bNavigatePending is
// true while the frame events below arrive.
TEST_F(ControlView, OnlyTheTopFramesCommitIsRecordedAndOnlyItsCompletionNotified) {
    ASSERT_TRUE(h.view.Navigate(L"http://login.example/login"));
    control().RunPending();
    ASSERT_TRUE(h.view.Navigate(L"http://login.example/servers"));
    h.recorder.notices.clear();
    // A sub-frame commits and completes first: nothing is recorded or notified.
    control().NavigateComplete2(control().SubFrame(), L"http://ads.example/banner");
    control().DocumentComplete(control().SubFrame(), L"http://ads.example/banner");
    EXPECT_TRUE(h.recorder.notices.empty());
    EXPECT_TRUE(h.view.m_bNavigatePending);
    // about:blank in the top frame commits without ending the wait.
    control().NavigateComplete2(control().Top(), L"about:blank");
    EXPECT_TRUE(h.view.m_bNavigatePending);
    // The top frame, reached through another of its interfaces, is the same frame.
    ComPtr<IWebBrowser2> other;
    // QueryInterface may hand back a different pointer for the same object. The view must still
    // recognise the top frame through it, so the check goes by COM identity and not by pointer
    // value.
    control().Top()->QueryInterface(IID_IWebBrowser2, other.put_void());
    ASSERT_TRUE(other);
    control().NavigateComplete2(other.get(), L"http://login.example/servers");
    EXPECT_EQ(h.recorder.Codes(), (Codes{WN_NAVIGATECOMPLETE}));
    EXPECT_FALSE(h.view.m_bNavigatePending);
    // The sub-frame's DocumentComplete after the commit is still ignored. Only the top frame's
    // adds WN_DOCUMENTCOMPLETE.
    control().DocumentComplete(control().SubFrame(), L"http://ads.example/banner");
    control().DocumentComplete(control().Top(), L"http://login.example/servers");
    EXPECT_EQ(h.recorder.Codes(), (Codes{WN_NAVIGATECOMPLETE, WN_DOCUMENTCOMPLETE}));
}

// The return value is whether the error page was cancelled. Top-frame failures are reported with
// the failing URL and cancelled. A sub-frame 503 is cancelled silently. The last status, in either
// frame, is neither reported nor cancelled.
TEST_F(ControlView, NavigateErrorReadsItsStatusAndCancelsTheErrorPageOfEveryFrame) {
    const struct {
        LONG status;
        bool top;
        bool reported;
        bool cancelled;
    } cases[] = {
        {static_cast<LONG>(0x800C0005u), true, true, true},
        {404, true, true, true},
        {503, false, false, true},
        {static_cast<LONG>(0x80004004u), true, false, false},
        {static_cast<LONG>(0x80004004u), false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.status << " top " << c.top);
        h.recorder.notices.clear();
        IDispatch* frame = c.top ? control().Top() : control().SubFrame();
        EXPECT_EQ(control().NavigateError(frame, L"http://login.example/down", c.status),
                  c.cancelled);
        EXPECT_EQ(h.recorder.Codes(), c.reported ? Codes{WN_NAVIGATEERROR} : Codes{});
        if (c.reported) {
            EXPECT_EQ(h.recorder.Last().text, L"http://login.example/down");
        }
    }
}

// NewWindow2 returns the cancel answer, which tracks m_bBlockNewWindow directly in both states.
TEST_F(ControlView, NewWindowAnswersFollowTheBlockingFlag) {
    for (const bool block : {true, false}) {
        SCOPED_TRACE(block);
        h.view.m_bBlockNewWindow = block;
        EXPECT_EQ(control().NewWindow2(), block);
    }
}

// The arguments are the flags, the window's URL and the opener's URL. The first call sends the
// window out with WN_OPENOUTSIDE and sets the view's URL to the window's own address.
TEST_F(ControlView, NewWindow3ReadsFlagsOpenerAndAddressInTheirPlaces) {
    h.Load(L"http://login.example/login");
    h.recorder.notices.clear();
    // NWMF_USERINITED | NWMF_FIRST: the view's answer does not depend on them.
    EXPECT_TRUE(control().NewWindow3(0x3, L"http://qq.example/login", L"http://login.example/"));
    EXPECT_EQ(h.recorder.Codes(), (Codes{WN_OPENOUTSIDE}));
    EXPECT_EQ(h.view.GetUrl(), L"http://qq.example/login");
    // The opener's address is never taken for the window's.
    h.recorder.notices.clear();
    // Here the opener is the address that went outside before. The loopback window URL still
    // raises no notice, so the decision rests on the window's URL alone.
    EXPECT_TRUE(control().NewWindow3(0, L"http://127.0.0.1/x", L"http://qq.example/login"));
    EXPECT_TRUE(h.recorder.notices.empty());
}

// The titles are non-ASCII, empty and markup-like, and each must arrive unchanged and unescaped as
// the text of a single WN_TITLECHANGE.
TEST_F(ControlView, TitlesReachTheOwnerAsTheyCame) {
    for (const wchar_t* title : {L"登录", L"", L"A & B <c>"}) {
        h.recorder.notices.clear();
        control().TitleChange(title);
        ASSERT_EQ(h.recorder.Codes(), (Codes{WN_TITLECHANGE}));
        EXPECT_EQ(h.recorder.Last().text, title);
    }
}

// A true return cancels the close. It is given for both values of the child-window flag, and no
// notice reaches the owner.
TEST_F(ControlView, APageNeverClosesTheControl) {
    h.recorder.notices.clear();
    EXPECT_TRUE(control().WindowClosing(false));
    EXPECT_TRUE(control().WindowClosing(true));
    EXPECT_TRUE(h.recorder.notices.empty());
}

// GetHostInfo adds its flags by OR. A preset DOCHOSTUIFLAG_DIALOG therefore survives, and
// DOCHOSTUIFLAG_SCROLL_NO is added only while m_bNoScroll is set. dwDoubleClick is overwritten
// with the default, and both CSS pointers stay null. A null info pointer is refused with
// E_INVALIDARG.
TEST_F(ControlView, HostInfoHasNoBordersAndNoScrollBarsUnlessWanted) {
    constexpr DWORD kBase =
        DOCHOSTUIFLAG_DISABLE_HELP_MENU | DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_NO3DOUTERBORDER;
    for (const bool noScroll : {true, false}) {
        SCOPED_TRACE(noScroll);
        h.view.m_bNoScroll = noScroll;
        DOCHOSTUIINFO info{};
        info.cbSize = sizeof(info);
        info.dwFlags = DOCHOSTUIFLAG_DIALOG;  // whatever the control set stays set
        info.dwDoubleClick = DOCHOSTUIDBLCLK_SHOWCODE;
        ASSERT_EQ(control().Site()->GetHostInfo(&info), S_OK);
        EXPECT_EQ(info.dwFlags,
                  DOCHOSTUIFLAG_DIALOG | kBase | (noScroll ? DOCHOSTUIFLAG_SCROLL_NO : 0));
        EXPECT_EQ(info.dwDoubleClick, static_cast<DWORD>(DOCHOSTUIDBLCLK_DEFAULT));
        EXPECT_EQ(info.pchHostCss, nullptr);
        EXPECT_EQ(info.pchHostNS, nullptr);
    }
    EXPECT_EQ(control().Site()->GetHostInfo(nullptr), E_INVALIDARG);
}

// The view is built by hand so that it starts with an empty URL and no pending run. The menu is
// then suppressed (S_OK) before Navigate and after it, and is handed to the page (S_FALSE) only
// after RunPending commits the page.
TEST(ControlSite, TheContextMenuStaysHiddenUntilTheFirstPageCommits) {
    ComApartment apartment;
    CControlPages* control = nullptr;
    SetBrowserEngineFactory([&control] {
        auto pages = std::make_unique<CControlPages>();
        control = pages.get();
        return pages;
    });
    CBrowserView view;
    const bool created = view.CreateEngine(nullptr, RECT{0, 0, 624, 396}, L"");
    SetBrowserEngineFactory(nullptr);
    ASSERT_TRUE(created);
    POINT at{10, 10};
    IDocHostUIHandler* handler = control->Site();
    // S_OK: the host has shown its (empty) menu; S_FALSE: the page shows its own.
    EXPECT_EQ(handler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &at, nullptr, nullptr), S_OK);
    ASSERT_TRUE(view.Navigate(L"http://login.example/login"));
    EXPECT_EQ(handler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &at, nullptr, nullptr), S_OK);
    control->RunPending();
    EXPECT_EQ(handler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &at, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(handler->ShowContextMenu(CONTEXT_MENU_TEXTSELECT, &at, nullptr, nullptr), S_FALSE);
}

// The out-pointer is preset to a non-null value. The owner's handler checks that the slot it
// receives is null, which shows the site clears it before asking. Whatever the owner writes there
// is returned. A null out-pointer gives E_INVALIDARG.
TEST_F(ControlView, TheExternalObjectIsAskedOfTheOwnerWithAnEmptySlot) {
    int given = 0;
    h.recorder.react = [&given](CBrowserView&, const Notice& notice) {
        if (notice.code != WN_GETEXTERNAL) return;
        void** slot = reinterpret_cast<void**>(notice.parameter);
        EXPECT_EQ(*slot, nullptr);
        *slot = &given;
    };
    IDispatch* external = reinterpret_cast<IDispatch*>(&h);
    EXPECT_EQ(control().Site()->GetExternal(&external), S_OK);
    EXPECT_EQ(static_cast<void*>(external), static_cast<void*>(&given));
    EXPECT_EQ(control().Site()->GetExternal(nullptr), E_INVALIDARG);
}

// The keys are Tab, Enter, Backspace and F5. The frame's TranslateAccelerator returns S_FALSE for
// each, and the UI handler's never returns S_OK, so none is consumed before the page.
TEST_F(ControlView, KeysGoToThePageAndScriptErrorsStayQuiet) {
    CWebBrowserSite* site = control().Site();
    for (const WPARAM key : {WPARAM{VK_TAB}, WPARAM{VK_RETURN}, WPARAM{VK_BACK}, WPARAM{VK_F5}}) {
        SCOPED_TRACE(key);
        MSG msg{};
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        // Neither the frame nor the UI handler takes a key: the page gets all of them.
        EXPECT_EQ(static_cast<IOleInPlaceFrame*>(site)->TranslateAccelerator(&msg, 0), S_FALSE);
        EXPECT_NE(static_cast<IDocHostUIHandler*>(site)->TranslateAccelerator(&msg, nullptr, 0),
                  S_OK);
    }
    // A script error is answered without a dialog box, and the page's scripts go on.
    ComPtr<IOleCommandTarget> commands;
    ASSERT_EQ(site->QueryInterface(IID_IOleCommandTarget, commands.put_void()), S_OK);
    VARIANT out;
    VariantInit(&out);
    // SHOWSCRIPTERROR answers S_OK with VT_BOOL VARIANT_TRUE in the out value. SHOWMESSAGE in the
    // same group is unsupported, and a null command group is rejected as unknown.
    EXPECT_EQ(commands->Exec(&kDocHostCommands, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, &out), S_OK);
    EXPECT_EQ(out.vt, VT_BOOL);
    EXPECT_EQ(out.boolVal, VARIANT_TRUE);
    EXPECT_EQ(commands->Exec(&kDocHostCommands, OLECMDID_SHOWMESSAGE, 0, nullptr, nullptr),
              OLECMDERR_E_NOTSUPPORTED);
    EXPECT_EQ(commands->Exec(nullptr, OLECMDID_SHOWSCRIPTERROR, 0, nullptr, nullptr),
              OLECMDERR_E_UNKNOWNGROUP);
}

}  // namespace
