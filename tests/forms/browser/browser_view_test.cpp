// The view's behaviour over the scripted engine, without windows.
#include "forms/browser/browser_view.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/scripted_engine.h"
#include "tests/support/scripted_web.h"
#include "view_event_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kLogin[] = L"http://login.example/login";
constexpr wchar_t kServers[] = L"http://login.example/servers";
// The single header line, ending in CRLF, that Navigate must send whenever there is post data.
constexpr wchar_t kFormHeaders[] = L"Content-Type: application/x-www-form-urlencoded\r\n";

using view_cases::Codes;

// The scripted engine playing the cases every engine shares.
struct ScriptedHarness {
    // Mirrors the fixture's SetUp for the shared case players. It uses EXPECT because gtest's
    // fatal assertions cannot be used in a constructor.
    ScriptedHarness() {
        EXPECT_TRUE(view.CreateEngine(nullptr, RECT{0, 0, 624, 396}, L"about:blank"));
        // engine is the first engine the scripted web tracks; the harness only borrows the
        // pointer.
        engine = web.Engines().front();
        // New windows are blocked, so pop-ups take the view's hand-out path in every case.
        view.m_bBlockNewWindow = true;
        // Lets the start page finish loading before any case begins.
        web.RunPending();
    }
    void Load(const std::wstring& url) {
        EXPECT_TRUE(view.Navigate(url));
        web.RunPending();
    }
    void Follow(const std::wstring& url) {
        engine->FollowLink(url);
        web.RunPending();
    }
    void PopUp(const std::wstring& url) {
        engine->OpenPopUp(url);
        web.RunPending();
    }
    // An empty frame makes the whole page fail with status; otherwise only the named frame reports
    // it, and the page is then loaded.
    void LoadFailing(const std::wstring& url, const std::wstring& frame, HRESULT status) {
        if (frame.empty()) {
            web.Page(url).Fails(status);
        } else {
            web.Page(url).FrameError(frame, status);
        }
        Load(url);
    }
    // Only the most recent cancellation is compared, so a case checks the navigation it just
    // caused.
    bool Cancelled(const std::wstring& url) const {
        return !engine->Cancelled().empty() && engine->Cancelled().back() == url;
    }
    std::size_t Requests() const { return engine->Requests().size(); }
    std::size_t OpenedWindows() const { return engine->OpenedWindows().size(); }
    std::vector<std::wstring> ErrorPages() const { return engine->ErrorPages(); }
    std::wstring Current() const { return engine->CurrentUrl(); }

    CScriptedWeb web;
    CBrowserView view;
    // recorder takes the view by reference, so it must be declared after view.
    NoticeRecorder recorder{view};
    CScriptedEngine* engine = nullptr;
};

class BrowserView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(view.CreateEngine(nullptr, RECT{0, 0, 624, 396}, L"about:blank"));
        // Exactly one engine must exist. Tests below rely on front() being the view's engine.
        ASSERT_EQ(web.Engines().size(), 1u);
        engine = web.Engines().front();
        view.m_bBlockNewWindow = true;
        web.RunPending();
    }
    // Navigates to `url` and lets the page load completely.
    void Load(const std::wstring& url) {
        ASSERT_TRUE(view.Navigate(url));
        web.RunPending();
    }
    bool Shows(const std::wstring& url) const { return engine->CurrentUrl() == url; }
    // Follows a link in the page and lets everything load; what that notified.
    Codes Follow(const std::wstring& url) {
        // Notices are cleared first, so the returned codes belong only to this link.
        recorder.notices.clear();
        engine->FollowLink(url);
        web.RunPending();
        return recorder.Codes();
    }

    CScriptedWeb web;
    CBrowserView view;
    NoticeRecorder recorder{view};
    CScriptedEngine* engine = nullptr;
};

TEST_F(BrowserView, TheStartPageLoadsUnnoticed) {
    // The start page handed to CreateEngine is requested once, is not announced, and leaves GetUrl
    // empty.
    ASSERT_EQ(engine->Requests().size(), 1u);
    EXPECT_EQ(engine->Requests()[0].url, L"about:blank");
    EXPECT_TRUE(Shows(L"about:blank"));
    EXPECT_TRUE(recorder.notices.empty());
    EXPECT_FALSE(view.m_bNavigatePending);
    EXPECT_EQ(view.GetUrl(), L"");
}

TEST_F(BrowserView, ALoadAnnouncesCommitsTitlesAndCompletesTheTopFrame) {
    // The page has a title and a frame; the frame's own load must add no notices to the sequence
    // below.
    web.Page(kLogin).Title(L"登录").Frame(L"http://ads.example/banner");
    Load(kLogin);
    EXPECT_EQ(recorder.Codes(),
              (Codes{WN_BEFORENAVIGATE, WN_NAVIGATECOMPLETE, WN_TITLECHANGE, WN_DOCUMENTCOMPLETE}));
    // The title notice carries the page title as text, with parameter 0.
    EXPECT_EQ(recorder.notices[2].text, L"登录");
    EXPECT_EQ(recorder.notices[2].parameter, 0u);
    // Every notice other than the title carries the view's address as value and 0 as parameter.
    for (const Notice& notice : recorder.notices) {
        if (notice.code != WN_TITLECHANGE) {
            EXPECT_EQ(notice.value, reinterpret_cast<LONG_PTR>(&view)) << notice.code;
            EXPECT_EQ(notice.parameter, 0u) << notice.code;
        }
    }
    // What a frame inside the page loads is never announced nor recorded.
    EXPECT_EQ(recorder.notices[0].url, kLogin);
    EXPECT_EQ(view.GetUrl(), kLogin);
    EXPECT_FALSE(view.m_bNavigatePending);
    EXPECT_NE(view.m_pTopFrame, nullptr);
    EXPECT_TRUE(Shows(kLogin));
}

TEST_F(BrowserView, NavigationFilters) {
    view_cases::PlayFilterCases<ScriptedHarness>();
}

TEST_F(BrowserView, WhatFramesLoadIsNeitherAnnouncedNorHandedOut) {
    // The frames hold a download, an enter-game address, a user-name address and a blank page.
    // Inside a frame none of them is announced or cancelled.
    web.Page(kLogin)
        .Frame(L"http://dl.example/setup.exe")
        .Frame(L"http://ads.example/?x=1&wd_entergame=1")
        .Frame(L"http://ads.example/?wd_username=evil")
        .Frame(L"about:blank");
    Load(kLogin);
    EXPECT_EQ(recorder.Codes(),
              (Codes{WN_BEFORENAVIGATE, WN_NAVIGATECOMPLETE, WN_DOCUMENTCOMPLETE}));
    EXPECT_EQ(view.GetUrl(), kLogin);
    // The frames load as any frame does: nothing is opened anywhere else.
    EXPECT_TRUE(engine->Cancelled().empty());
    EXPECT_TRUE(Shows(kLogin));
}

// Commands the page gives by itself, without the player's click or key, are
// dropped; its ordinary navigations and the view's own loads go on as before.
TEST_F(BrowserView, CommandsThePageGivesOnItsOwnAreDropped) {
    const std::wstring local = L"http://127.0.0.1:8080/play?wd_entergame=1&wd_server=S1";
    const struct {
        const wchar_t* url;
        UINT code;
    } cases[] = {
        {L"http://dl.example/setup.exe", view_cases::kNone},
        {L"http://dl.example/SETUP.EXE?x=1", view_cases::kNone},
        {L"http://login.example/play?wd_entergame=1&wd_server=S1", view_cases::kNone},
        {L"http://login.example/servers?wd_username=evil", view_cases::kNone},
        {L"http://dl.example/page?x=.exe", WN_BEFORENAVIGATE},
        {L"http://login.example/next", WN_BEFORENAVIGATE},
    };
    // Cases that expect kNone are cancelled silently; the others are announced. The download match
    // ignores case ("SETUP.EXE?x=1"), and ".exe" that appears only in the query is not a download.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Reloading the login page each time keeps one case's outcome from carrying into the next.
        Load(kLogin);
        recorder.notices.clear();
        // PageNavigates is the page acting without a click or key, unlike FollowLink.
        engine->PageNavigates(c.url);
        web.RunPending();
        if (c.code == view_cases::kNone) {
            EXPECT_TRUE(recorder.notices.empty());
            EXPECT_EQ(engine->Cancelled().back(), c.url);
            EXPECT_EQ(view.GetUrl(), kLogin);
            EXPECT_TRUE(Shows(kLogin));
        } else {
            ASSERT_FALSE(recorder.notices.empty());
            EXPECT_EQ(recorder.notices[0].code, c.code);
        }
    }
    // The view's own load of such an address (the game form's first page, on a
    // portal of this machine) is announced as always.
    Load(L"about:blank");
    recorder.notices.clear();
    Load(local);
    ASSERT_FALSE(recorder.notices.empty());
    EXPECT_EQ(recorder.notices[0].code, WN_BEFORENAVIGATE);
    EXPECT_EQ(view.GetUrl(), local);
}

TEST_F(BrowserView, ASubscriberCancelsOnlyTheNavigationItIsAskedAbout) {
    const std::wstring game = L"http://login.example/go?wd_entergame=1";
    // react runs for each notice. The flag must be false on entry, which shows the view clears it
    // before every announcement.
    recorder.react = [&](CBrowserView& v, const Notice& notice) {
        EXPECT_FALSE(v.m_bCancelNavigate);  // cleared before every announcement
        if (notice.code == WN_BEFORENAVIGATE && notice.url == game) v.m_bCancelNavigate = true;
    };
    Load(kLogin);
    engine->FollowLink(game);
    web.RunPending();
    // The cancelled game link leaves the login page showing. The next link still loads, so a
    // cancellation does not stick to later navigations.
    EXPECT_TRUE(Shows(kLogin));
    engine->FollowLink(L"http://login.example/next");
    web.RunPending();
    EXPECT_TRUE(Shows(L"http://login.example/next"));
}

TEST_F(BrowserView, NavigateSendsExactlyThePostBytesAndOneHeaderLine) {
    // The (pointer, length) constructor keeps the embedded zero byte, which a C-string constructor
    // would cut off.
    const std::string binary("a\0\xff\x80z", 5);
    const struct {
        std::string post;
        const wchar_t* headers;
    } cases[] = {
        {"", L""},
        {"a=1&b=2", kFormHeaders},  // seven bytes, seven elements
        {"x", kFormHeaders},
        {"name=%D6%D0", kFormHeaders},
        {binary, kFormHeaders},  // bytes pass unconverted, zeros included
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.post);
        // With empty post data no header is sent; any post data brings exactly kFormHeaders.
        EXPECT_TRUE(view.Navigate(kLogin, c.post));
        const ScriptedRequest& request = engine->Requests().back();
        EXPECT_EQ(request.url, kLogin);
        EXPECT_EQ(request.postData, c.post);
        EXPECT_EQ(request.postData.size(), c.post.size());
        EXPECT_EQ(request.headers, c.headers);
        // Right after Navigate the engine is silent, the view is pending, and the top frame is
        // cleared until the next commit.
        EXPECT_TRUE(engine->Silent());
        EXPECT_TRUE(view.m_bNavigatePending);
        EXPECT_EQ(view.m_pTopFrame, nullptr);
        // Each load is let finish before the next case starts.
        web.RunPending();
    }
}

TEST_F(BrowserView, ARefusedNavigationFailsAndChangesNothingButTheAddress) {
    Load(kLogin);
    ASSERT_FALSE(view.m_bNavigatePending);
    const void* top = view.m_pTopFrame;
    // Silent is turned off first, so the checks below show a refused Navigate does not switch it
    // on.
    engine->SetSilent(false);
    engine->SetRefusesNavigation(true);
    for (const std::string& post : {std::string(), std::string("a=1")}) {
        // A refused navigation returns false but still records the address; pending and the top
        // frame keep their values.
        EXPECT_FALSE(view.Navigate(L"http://login.example/refused", post));
        EXPECT_EQ(view.GetUrl(), L"http://login.example/refused");
        EXPECT_FALSE(engine->Silent());
        EXPECT_FALSE(view.m_bNavigatePending);
        EXPECT_EQ(view.m_pTopFrame, top);
    }
}

TEST(BrowserViewWithoutEngine, OperationsDoNothingAndNavigateFails) {
    // With no engine, Navigate fails yet stores the address, and Refresh does nothing and notifies
    // nobody.
    CBrowserView view;
    NoticeRecorder recorder(view);
    EXPECT_FALSE(view.Navigate(kLogin));
    EXPECT_EQ(view.GetUrl(), kLogin);
    EXPECT_FALSE(view.m_bNavigatePending);
    view.Refresh();
    EXPECT_TRUE(recorder.notices.empty());
}

TEST_F(BrowserView, ABlankCommitLeavesTheNavigationPending) {
    // Committing about:blank neither clears pending nor records a top frame. The next real commit
    // therefore produces the full sequence, including WN_NAVIGATECOMPLETE.
    ASSERT_TRUE(view.Navigate(L"about:blank"));
    web.RunPending();
    EXPECT_TRUE(Shows(L"about:blank"));
    EXPECT_TRUE(view.m_bNavigatePending);
    EXPECT_EQ(view.m_pTopFrame, nullptr);
    EXPECT_TRUE(recorder.notices.empty());
    engine->FollowLink(kLogin);
    web.RunPending();
    EXPECT_EQ(recorder.Codes(),
              (Codes{WN_BEFORENAVIGATE, WN_NAVIGATECOMPLETE, WN_DOCUMENTCOMPLETE}));
    EXPECT_FALSE(view.m_bNavigatePending);
}

TEST_F(BrowserView, OnlyTheTopLevelDocumentIsRecordedAsTheTopFrame) {
    // The login page is loaded; a navigation away is cancelled by the form (as entering
    // the game is), so the view waits while the old page's frames go on loading.
    web.Page(kLogin).Frame(L"http://ads.example/banner");
    const std::wstring game = L"http://login.example/go?wd_entergame=1";
    recorder.react = [&](CBrowserView& v, const Notice& notice) {
        if (notice.code == WN_BEFORENAVIGATE && notice.url == game) v.m_bCancelNavigate = true;
    };
    ASSERT_TRUE(view.Navigate(kLogin));
    // Step runs one scripted event, here the login page's commit, which records the top frame.
    ASSERT_TRUE(engine->Step());  // the login page commits
    ASSERT_NE(view.m_pTopFrame, nullptr);
    // The subscriber cancels this navigation. The view stays pending with no top frame, so the
    // banner's and the page's completions that follow are silent.
    ASSERT_TRUE(view.Navigate(game));
    recorder.notices.clear();
    web.RunPending();  // the banner frame commits and completes, then the page completes
    EXPECT_TRUE(recorder.notices.empty());
    EXPECT_TRUE(view.m_bNavigatePending);
    EXPECT_EQ(view.m_pTopFrame, nullptr);

    // The next top-level page commits, completes, and records a top frame again.
    EXPECT_EQ(Follow(kServers),
              (Codes{WN_BEFORENAVIGATE, WN_NAVIGATECOMPLETE, WN_DOCUMENTCOMPLETE}));
    EXPECT_NE(view.m_pTopFrame, nullptr);
}

TEST_F(BrowserView, EveryLaterTopLevelPageCompletesAgainUntilTheNextNavigate) {
    web.Page(kServers).Frame(L"http://ads.example/banner");
    Load(kLogin);
    // Not pending any more, so no second commit notice; the frame is silent.
    EXPECT_EQ(Follow(kServers), (Codes{WN_BEFORENAVIGATE, WN_DOCUMENTCOMPLETE}));
}

TEST_F(BrowserView, ABlockedPopUpIsHandedOutAndItsOpenerStaysLoaded) {
    const std::wstring popUp = L"http://qq.example/qq?app=1";
    web.Page(kLogin).PopUp(popUp, 6);
    ASSERT_TRUE(view.Navigate(kLogin));
    ASSERT_TRUE(engine->Step());  // the page commits
    recorder.notices.clear();
    web.RunPending();  // its script opens the window, then the page completes
    // Only WN_OPENOUTSIDE is notified. The view's address becomes the pop-up's, no window opens,
    // and the opener keeps showing.
    EXPECT_EQ(recorder.Codes(), (Codes{WN_OPENOUTSIDE}));
    EXPECT_EQ(recorder.Last().url, popUp);
    EXPECT_EQ(view.GetUrl(), popUp);
    EXPECT_TRUE(engine->OpenedWindows().empty());
    EXPECT_TRUE(Shows(kLogin));
    EXPECT_FALSE(view.m_bRedirectNext);
    // Three requests so far: about:blank, the login page, then the pop-up's address without post
    // data.
    ASSERT_EQ(engine->Requests().size(), 3u);
    EXPECT_EQ(engine->Requests()[2].url, popUp);
    EXPECT_EQ(engine->Requests()[2].postData, "");
    // The redirect went through Navigate: the view waits again with no top frame, so the
    // opener's own completion stays silent until a later commit records one.
    EXPECT_TRUE(view.m_bNavigatePending);
    EXPECT_EQ(view.m_pTopFrame, nullptr);

    EXPECT_EQ(Follow(kServers),
              (Codes{WN_BEFORENAVIGATE, WN_NAVIGATECOMPLETE, WN_DOCUMENTCOMPLETE}));
}

TEST_F(BrowserView, PopUps) {
    view_cases::PlayPopUpCases<ScriptedHarness>();
}

// Only a page from elsewhere is kept from opening pages on this machine; a portal
// running on this machine opens its own pages.
TEST_F(BrowserView, PopUpsIntoThisMachineDependOnTheOpener) {
    const struct {
        const wchar_t* opener;
        const wchar_t* url;
        bool handedOut;
    } cases[] = {
        {L"http://localhost:8080/login", L"http://localhost:8080/qq?x=1", true},
        {L"http://127.0.0.1:8080/login", L"http://127.0.0.1:9090/qq?x=1", true},
        // Another local host is another service, even for a local opener.
        {L"http://127.0.0.1:8080/login", L"http://[::1]:8080/qq?x=1", false},
        {L"http://localhost:8080/login", L"http://127.0.0.1:1/popup.html", false},
        {L"http://127.0.0.1:8080/login", L"http://login.example/qq?x=1", true},
        {L"http://127.0.0.1:8080/login", L"javascript:x", false},
        {L"http://login.example/login", L"http://localhost:8080/qq?x=1", false},
        {L"http://localhost.example/login", L"http://127.0.0.1/qq?x=1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.opener) + L" opens " + c.url);
        Load(c.opener);
        recorder.notices.clear();
        engine->OpenPopUp(c.url);
        web.RunPending();
        if (c.handedOut) {
            EXPECT_EQ(recorder.Codes(), (Codes{WN_OPENOUTSIDE}));
            EXPECT_EQ(view.GetUrl(), c.url);
        } else {
            EXPECT_TRUE(recorder.notices.empty());
        }
        // Whether the pop-up is handed out or dropped, the opener stays on screen.
        EXPECT_TRUE(Shows(c.opener));
    }
}

TEST_F(BrowserView, AWindowRequestWithoutAnAddressFollowsTheBlockingFlag) {
    // The page asks for a new window without giving an address.
    web.Page(kLogin).PopUpRequest();
    for (const bool block : {true, false}) {
        view.m_bBlockNewWindow = block;
        // The count is taken before each load, so each pass compares only its own window: none
        // while blocked, one when not.
        const std::size_t opened = engine->OpenedWindows().size();
        Load(kLogin);
        EXPECT_EQ(engine->OpenedWindows().size(), opened + (block ? 0 : 1)) << block;
        EXPECT_FALSE(view.m_bRedirectNext);
    }
}

TEST_F(BrowserView, ARedirectClaimsOnlyTheNextTopLevelNavigation) {
    web.Page(kLogin).Frame(L"http://ads.example/banner");
    ASSERT_TRUE(view.Navigate(kLogin));
    ASSERT_TRUE(engine->Step());  // the page commits; its frame is still to come
    // The flag is set by hand after the commit, while the banner frame is still to come.
    view.m_bRedirectNext = true;
    recorder.notices.clear();
    web.RunPending();
    // A sub-frame starting while a redirect is due loads as usual, unannounced...
    EXPECT_EQ(recorder.Codes(), (Codes{WN_DOCUMENTCOMPLETE}));
    EXPECT_TRUE(view.m_bRedirectNext);
    // ...and the next top-level navigation is the one handed out.
    EXPECT_EQ(Follow(L"http://login.example/pop"), (Codes{WN_OPENOUTSIDE}));
    EXPECT_FALSE(view.m_bRedirectNext);
    EXPECT_TRUE(Shows(kLogin));
}

TEST_F(BrowserView, ARedirectThatCannotNavigateIsForgotten) {
    web.Page(kLogin).PopUp(L"http://login.example/qq");
    ASSERT_TRUE(view.Navigate(kLogin));
    ASSERT_TRUE(engine->Step());
    // The engine refuses navigation, so the pop-up's redirect cannot go through.
    engine->SetRefusesNavigation(true);
    web.RunPending();
    EXPECT_FALSE(view.m_bRedirectNext);
    EXPECT_TRUE(engine->OpenedWindows().empty());
    recorder.notices.clear();
    engine->FollowLink(L"http://login.example/next");
    // No RunPending follows FollowLink, so only the synchronous WN_BEFORENAVIGATE appears. It is
    // an ordinary announcement, which shows the redirect was forgotten.
    EXPECT_EQ(recorder.Codes(), (Codes{WN_BEFORENAVIGATE}));
}

TEST_F(BrowserView, NavigationErrors) {
    view_cases::PlayErrorCases<ScriptedHarness>();
}

TEST_F(BrowserView, TheExternalObjectSlotIsOfferedEmptyAndKeepsWhatTheOwnerPutsIn) {
    // The page asks for the external object, which the view announces as WN_GETEXTERNAL.
    web.Page(kLogin).AskExternal();
    int external = 0;
    for (void* given : {static_cast<void*>(nullptr), static_cast<void*>(&external)}) {
        recorder.react = [given](CBrowserView&, const Notice& notice) {
            if (notice.code != WN_GETEXTERNAL) return;
            // parameter holds the address of a void* slot. The slot must start null, and whatever
            // the owner writes, null included, is what the engine receives.
            void** slot = reinterpret_cast<void**>(notice.parameter);
            EXPECT_EQ(*slot, nullptr);
            *slot = given;
        };
        Load(kLogin);
        EXPECT_EQ(engine->Externals().back(), given);
    }
}

TEST_F(BrowserView, RefreshReloadsThroughTheEngine) {
    // Each Refresh reaches the engine: two calls give two refreshes.
    view.Refresh();
    view.Refresh();
    EXPECT_EQ(engine->Refreshes(), 2);
}

TEST_F(BrowserView, ScrollBarsGoFromEveryCompletedDocumentUnlessWanted) {
    web.Page(kLogin).Frame(L"http://ads.example/banner");
    Load(kLogin);
    // Scroll bars are hidden on each completed document. The frame completes before the top page,
    // so the last two entries are the banner and then the login page.
    const std::vector<std::wstring> hidden = engine->ScrollBarsHidden();
    EXPECT_EQ(std::vector<std::wstring>(hidden.end() - 2, hidden.end()),
              (std::vector<std::wstring>{L"http://ads.example/banner", kLogin}));
    view.m_bNoScroll = false;
    Load(kLogin);
    // With m_bNoScroll false, the second load adds no entries.
    EXPECT_EQ(engine->ScrollBarsHidden().size(), hidden.size());
}

}  // namespace
