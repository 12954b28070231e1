// The WebKitGTK engine behind a real browser view, in a window of the gtk
// driver, against the demo portal: what the view is told, and what the portal
// received.
#include "closed_port.h"
#include "desktop_wait.h"
#include "forms/browser/browser_view.h"
#include "tests/support/notice_recorder.h"
#include "page_processes.h"
#include "tests/support/portal_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr wchar_t kFormClass[] = L"TovraHavlenDesktopForm";

std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// The portal as "localhost", as a deployment on this machine would name it.
std::wstring LocalUrl(const std::string& path) {
    return Wide("http://localhost:" + std::to_string(portal_run::Port()) + path);
}

class WebKitView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(portal_run::Port(), 0);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        if (!GetClassInfoExW(GetModuleHandleW(nullptr), kFormClass, &wc)) {
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = kFormClass;
            RegisterClassExW(&wc);
        }
        form = CreateWindowExW(0, kFormClass, L"form", WS_POPUP | WS_CLIPCHILDREN, 40, 40, 700, 500,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(form, SW_SHOW);
        ASSERT_NE(view.Create(form, RECT{50, 60, 650, 460}, L""), nullptr);
        recorder = std::make_unique<NoticeRecorder>(view);
    }
    void TearDown() override {
        recorder.reset();
        if (IsWindow(form)) DestroyWindow(form);
    }

    bool Saw(UINT code) const {
        const std::vector<UINT> codes = recorder->Codes();
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }
    bool WaitFor(UINT code) {
        return RunUntil([&] { return Saw(code); });
    }
    bool Load(const std::wstring& url, const std::string& post = std::string()) {
        recorder->notices.clear();
        return view.Navigate(url, post) && WaitFor(WN_DOCUMENTCOMPLETE);
    }

    HWND form = nullptr;
    CBrowserView view;
    std::unique_ptr<NoticeRecorder> recorder;
};

TEST_F(WebKitView, APageLoadsInsideTheFormWithTheEventsOfTheSystemControl) {
    const std::string mark = portal_run::NewMark();
    ASSERT_TRUE(Load(LocalUrl("/any/" + mark)));
    const std::vector<UINT> codes = recorder->Codes();
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front(), WN_BEFORENAVIGATE);
    EXPECT_TRUE(Saw(WN_NAVIGATECOMPLETE));
    EXPECT_EQ(codes.back(), WN_DOCUMENTCOMPLETE);
    EXPECT_FALSE(Saw(WN_NAVIGATEERROR));
    EXPECT_EQ(view.GetUrl(), LocalUrl("/any/" + mark));
    EXPECT_EQ(portal_run::LogLinesWith(mark).size(), 1u);
    // The page covers the view's rectangle: white where the form is not painted.
    EXPECT_TRUE(RunUntil([] { return ScreenColour(40 + 300, 40 + 400) == 0xFFFFFF; }));
}

// Forms park the view off their page until it has loaded, then move it in.
TEST_F(WebKitView, AParkedViewShowsItsPageWhereItIsMovedTo) {
    MoveWindow(view.m_hWnd, -1000, -1000, 0, 0, FALSE);
    ASSERT_TRUE(Load(LocalUrl("/any/parked")));
    EXPECT_EQ(ScreenColour(40 + 300, 40 + 400), 0x000000u);
    MoveWindow(view.m_hWnd, 50, 60, 600, 400, FALSE);
    EXPECT_TRUE(RunUntil([] { return ScreenColour(40 + 300, 40 + 400) == 0xFFFFFF; }));
}

TEST_F(WebKitView, TitlesOfThePageReachTheView) {
    ASSERT_TRUE(Load(L"data:text/html;charset=utf-8,<title>%E7%99%BB%E5%BD%95 Morvale</title>"));
    ASSERT_TRUE(WaitFor(WN_TITLECHANGE));
    const auto title = std::find_if(recorder->notices.begin(), recorder->notices.end(),
                                    [](const Notice& n) { return n.code == WN_TITLECHANGE; });
    EXPECT_EQ(title->text, L"登录 Morvale");
}

// The client's own GET to the portal as "localhost", through the WinINet calls
// the worker pool makes; true when it was answered.
bool ClientGet(const std::string& path) {
    HINTERNET root =
        InternetOpenW(L"HTTPDownloader", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    HINTERNET connection =
        InternetConnectW(root, L"localhost", static_cast<INTERNET_PORT>(portal_run::Port()), L"",
                         L"", INTERNET_SERVICE_HTTP, 0, 0);
    HINTERNET request =
        HttpOpenRequestW(connection, L"GET", Wide(path).c_str(), nullptr, nullptr, nullptr, 0, 0);
    const bool sent = HttpSendRequestW(request, nullptr, 0, nullptr, 0) != FALSE;
    InternetCloseHandle(root);
    return sent;
}

TEST_F(WebKitView, ACookieTheLoginPageSetsGoesWithTheClientsNextRequest) {
    ASSERT_TRUE(Load(LocalUrl("/mrvl/wd/index.html")));
    // The engine keeps the cookie (HttpOnly: no script of the page could read it)
    // in the store the client reads; its value names the page's connection.
    const std::wstring site = LocalUrl("/");
    std::wstring stored;
    ASSERT_TRUE(RunUntil([&] {
        WCHAR text[1024] = {};
        DWORD size = 1024;
        stored = InternetGetCookieW(site.c_str(), nullptr, text, &size) ? text : L"";
        return stored.find(L"portal_session=s") != std::wstring::npos;
    })) << std::string(stored.begin(), stored.end());
    const size_t at = stored.find(L"portal_session=");
    const std::wstring session = stored.substr(at, stored.find(L';', at) - at);

    const std::string mark = portal_run::NewMark();
    ASSERT_TRUE(ClientGet("/any/" + mark));
    const std::vector<std::string> lines = portal_run::LogLinesWith(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(
        portal_run::JsonValue(lines[0], "Cookie").find(std::string(session.begin(), session.end())),
        std::string::npos)
        << lines[0];
}

TEST_F(WebKitView, APostSendsItsFieldsAsAFormToTheAddress) {
    const std::string mark = portal_run::NewMark();
    recorder->notices.clear();
    ASSERT_TRUE(view.Navigate(LocalUrl("/any/" + mark), "user=a%20b&name=%E4%B8%AD"));
    // The demo portal answers every POST with 404: the page fails, after it was sent.
    ASSERT_TRUE(WaitFor(WN_NAVIGATEERROR));
    const std::vector<std::string> lines = portal_run::LogLinesWith(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(portal_run::JsonValue(lines[0], "method"), "POST");
    EXPECT_EQ(portal_run::JsonValue(lines[0], "body"), "user=a+b&name=%E4%B8%AD");
    EXPECT_NE(lines[0].find("application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_EQ(view.GetUrl(), LocalUrl("/any/" + mark));
}

TEST_F(WebKitView, FailedPagesAreNavigationErrorsWithoutTheEnginesErrorPage) {
    const std::wstring failing[] = {LocalUrl("/fault/status/404"), LocalUrl("/fault/reset"),
                                    Wide("http://localhost:" + std::to_string(ClosedPort()) + "/")};
    for (const std::wstring& url : failing) {
        recorder->notices.clear();
        ASSERT_TRUE(view.Navigate(url));
        ASSERT_TRUE(WaitFor(WN_NAVIGATEERROR)) << std::string(url.begin(), url.end());
        EXPECT_EQ(recorder->notices.back().text, url);
        // Nothing else completes for the failed page.
        ASSERT_TRUE(Load(LocalUrl("/any/after")));
        const std::vector<UINT> codes = recorder->Codes();
        EXPECT_EQ(std::count(codes.begin(), codes.end(), WN_DOCUMENTCOMPLETE), 1);
    }
}

TEST_F(WebKitView, DownloadsAndPopUpsNeverLoadInTheViewButReachItsOwner) {
    const std::string download = portal_run::NewMark();
    recorder->notices.clear();
    ASSERT_TRUE(view.Navigate(LocalUrl("/any/" + download + ".exe")));
    EXPECT_TRUE(WaitFor(WN_OPENOUTSIDE));
    EXPECT_EQ(view.GetUrl(), LocalUrl("/any/" + download + ".exe"));

    const std::string popUp = portal_run::NewMark();
    view.m_bBlockNewWindow = true;
    // A page not on this machine is handed out; its address is never loaded.
    const std::wstring target = Wide("http://pop-up.example/any/" + popUp);
    // The view takes the pop-up's address over at once, so the opener never completes.
    recorder->notices.clear();
    ASSERT_TRUE(view.Navigate(L"data:text/html,<script>window.open('" + target + L"')</script>"));
    EXPECT_TRUE(WaitFor(WN_OPENOUTSIDE));
    EXPECT_EQ(view.GetUrl(), target);

    ASSERT_TRUE(Load(LocalUrl("/any/sync")));  // the portal has seen whatever was sent before
    EXPECT_TRUE(portal_run::LogLinesWith(download).empty());
    EXPECT_TRUE(portal_run::LogLinesWith(popUp).empty());
}

TEST_F(WebKitView, AKilledPageProcessIsANavigationErrorAndTheNextPageLoads) {
    ASSERT_TRUE(Load(LocalUrl("/any/before-crash")));
    recorder->notices.clear();
    ASSERT_GT(KillWebProcesses(), 0);
    ASSERT_TRUE(WaitFor(WN_NAVIGATEERROR));
    EXPECT_TRUE(Load(LocalUrl("/any/after-crash")));
}

}  // namespace
