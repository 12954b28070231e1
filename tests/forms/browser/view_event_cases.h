// What the view answers to what a page does, as cases that every engine's test plays:
// the scripted engine on both lanes, and the system control's own event arguments on
// Windows. The view must give the same answers whichever engine reports the page.
//
// A harness H plays the cases on its engine. It provides:
//   H::H()                      a view whose engine has loaded about:blank, blocking
//                               new windows, with a NoticeRecorder `recorder`
//   CBrowserView view;  NoticeRecorder recorder;
//   void Load(url)              the view navigates and the page loads completely
//   void Follow(url)            the player follows a link in the top-level page
//   void PopUp(url)             a script of the page opens a window at `url`
//   void LoadFailing(url, frame, status)
//                               the view navigates to `url`; the page itself fails with
//                               `status`, or (with a frame address) that sub-frame does
//   bool Cancelled(url)         the last cancelled navigation was `url`
//   size_t Requests(), OpenedWindows()   how many navigations and new windows so far
//   std::vector<std::wstring> ErrorPages()   failures shown as the engine's error page
//   std::wstring Current()      the committed top-level address
#pragma once

#include "forms/browser/browser_view.h"
#include "tests/support/notice_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace view_cases {

constexpr HRESULT kAborted = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT kNotFound = static_cast<HRESULT>(0x800C0005u);
constexpr UINT kNone = 0xFFFFFFFFu;  // no notification expected
constexpr wchar_t kOpener[] = L"http://login.example/login";

using Codes = std::vector<UINT>;

// A link followed in a loaded page.
struct FilterCase {
    const wchar_t* url;
    UINT code;  // the notification, or kNone
    bool cancelled;
};
inline const FilterCase kFilterCases[] = {
    {L"javascript:void(0)", kNone, false},
    {L"about:blank", kNone, false},
    {L"about:blank#top", kNone, false},
    // Schemes are read as a browser reads them: in any case, blanks around.
    {L"JavaScript:void(0)", kNone, false},
    {L" VBScript:x", kNone, false},
    {L"About:Blank", kNone, false},
    {L"javascript", WN_BEFORENAVIGATE, false},  // no scheme: not a script
    {L"about:home", WN_BEFORENAVIGATE, false},
    // A program by the path's extension, in any case; not by a query or fragment.
    {L"http://dl.example/setup.exe", WN_OPENOUTSIDE, true},
    {L"http://dl.example/SETUP.EXE", WN_OPENOUTSIDE, true},
    {L"http://dl.example/dir/Setup.Exe?v=2#top", WN_OPENOUTSIDE, true},
    {L"http://dl.example/setup%2Eexe", WN_OPENOUTSIDE, true},
    {L"http://dl.example/a.exe.html", WN_BEFORENAVIGATE, false},
    {L"http://dl.example/get?file=x.exe&y=1", WN_BEFORENAVIGATE, false},
    {L"http://dl.example/page#x.exe", WN_BEFORENAVIGATE, false},
    {L"http://dl.example?to=/x.exe", WN_BEFORENAVIGATE, false},
    // Commands into this machine from a page elsewhere are dropped quietly.
    {L"http://127.0.0.1:8080/setup.exe", kNone, true},
    {L"http://localhost/play?wd_entergame=1", kNone, true},
    {L"http://[::1]/servers?wd_username=a", kNone, true},
    {L"http://127.0.0.1:8080/page", WN_BEFORENAVIGATE, false},
    {L"http://login.example/page", WN_BEFORENAVIGATE, false},
};

template <class H>
void PlayFilterCases() {
    const wchar_t* const before = L"http://login.example/before";
    H h;
    for (const FilterCase& c : kFilterCases) {
        SCOPED_TRACE(c.url);
        h.Load(before);
        h.recorder.notices.clear();
        h.Follow(c.url);
        const Codes codes = h.recorder.Codes();
        if (c.code == kNone) {
            // Not announced (a blank page still completes as the top-level document).
            EXPECT_TRUE(codes.empty() || codes == Codes{WN_DOCUMENTCOMPLETE});
        } else {
            ASSERT_FALSE(codes.empty());
            EXPECT_EQ(codes[0], c.code);
            EXPECT_EQ(h.recorder.notices[0].url, c.url);
        }
        EXPECT_EQ(h.view.GetUrl(), c.code == kNone ? before : c.url);
        EXPECT_EQ(h.Cancelled(c.url), c.cancelled);
    }
}

// A script of a loaded page opens a window.
struct PopUpCase {
    const wchar_t* url;
    bool block;
    bool opens;      // the engine opens a new window
    bool handedOut;  // WN_OPENOUTSIDE with the address
};
inline const PopUpCase kPopUpCases[] = {
    {L"http://login.example/qq?x=1", true, false, true},
    {L"http://dl.example/setup.exe", true, false, true},
    // Pages on this machine, judged by the host: no window, no notice.
    {L"http://127.0.0.1/page", true, false, false},
    {L"http://127.0.0.2:8080/page", true, false, false},
    {L"http://localhost:8080/page", true, false, false},
    {L"HTTP://LocalHost./page", true, false, false},
    {L"http://[::1]/page", true, false, false},
    {L"http://2130706433/page", true, false, false},
    {L"http://u@127.0.0.1/page", true, false, false},
    // The text of a local address elsewhere in the address does not count.
    {L"http://a.example/?next=127.0.0.1", true, false, true},
    {L"http://127.0.0.1.example/page", true, false, true},
    {L"http://localhost.example/page", true, false, true},
    {L"", true, false, false},  // nothing, scripts and blank pages: refused quietly
    {L"about:blank", true, false, false},
    {L"About:Blank", true, false, false},
    {L"javascript:window.close()", true, false, false},
    {L"JavaScript:window.close()", true, false, false},
    {L"\tjavascript:x", true, false, false},
    // Without blocking a window opens by itself and is not also handed out.
    {L"http://login.example/qq?x=1", false, true, false},
    {L"http://127.0.0.1/page", false, false, false},
    {L"http://localhost/page", false, false, false},
    {L"about:blank", false, false, false},
    {L"JavaScript:window.close()", false, false, false},
    {L"", false, false, false},
};

template <class H>
void PlayPopUpCases() {
    H h;
    for (const PopUpCase& c : kPopUpCases) {
        SCOPED_TRACE(std::wstring(c.url) + (c.block ? L" blocked" : L" allowed"));
        h.Load(kOpener);
        h.view.m_bBlockNewWindow = c.block;
        h.recorder.notices.clear();
        const std::size_t requests = h.Requests();
        const std::size_t opened = h.OpenedWindows();
        h.PopUp(c.url);
        EXPECT_EQ(h.OpenedWindows(), opened + (c.opens ? 1 : 0));
        if (c.handedOut) {
            EXPECT_EQ(h.recorder.Codes(), (Codes{WN_OPENOUTSIDE}));
            EXPECT_EQ(h.view.GetUrl(), c.url);
        } else {
            EXPECT_TRUE(h.recorder.notices.empty());
            EXPECT_EQ(h.Requests(), requests);  // nothing navigated
            EXPECT_FALSE(h.view.m_bNavigatePending);
        }
        EXPECT_FALSE(h.view.m_bRedirectNext);
        EXPECT_EQ(h.Current(), kOpener);
    }
}

// A page, or one of its sub-frames, fails to load.
struct ErrorCase {
    HRESULT status;
    bool topLevel;
    bool reported;
    bool errorPage;  // the engine shows its own error page
};
inline const ErrorCase kErrorCases[] = {
    {kNotFound, true, true, false},   {static_cast<HRESULT>(0x800C0007u), true, true, false},
    {404, true, true, false},  // HTTP status codes come as positive values
    {500, true, true, false},         {kAborted, true, false, true},
    {kNotFound, false, false, false},  // a sub-frame's failure is no page failure
    {404, false, false, false},       {kAborted, false, false, true},
};

template <class H>
void PlayErrorCases() {
    const wchar_t* const failing = L"http://login.example/down";
    const wchar_t* const frame = L"http://ads.example/down";
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.status << " top " << c.topLevel);
        H h;
        h.LoadFailing(failing, c.topLevel ? L"" : frame, c.status);
        const std::wstring failed = c.topLevel ? failing : frame;
        EXPECT_EQ(h.ErrorPages(),
                  c.errorPage ? std::vector<std::wstring>{failed} : std::vector<std::wstring>{});
        const std::vector<Notice>& notices = h.recorder.notices;
        const auto error = std::find_if(notices.begin(), notices.end(), [](const Notice& notice) {
            return notice.code == WN_NAVIGATEERROR;
        });
        EXPECT_EQ(error != notices.end(), c.reported);
        if (error != notices.end()) {
            EXPECT_EQ(error->text, failed);  // the failing address rides along
            EXPECT_EQ(error->value, reinterpret_cast<LONG_PTR>(&h.view));
        }
    }
}

}  // namespace view_cases
