// The WebKitGTK engine behind a real browser view, in a window of the gtk
// driver, against the demo portal: what the view is told, and what the portal
// received.
#include "closed_port.h"
#include "forms/browser/page_renderer.h"
#include "page_processes.h"
#include "webkit_view_fixture.h"

#include <port/web_storage.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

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

// The value of `name` in a "Cookie" text ("a=1; b=2"), or nothing.
std::string CookieValue(const std::string& header, const std::string& name) {
    const std::string text = "; " + header;
    const size_t at = text.find("; " + name + "=");
    if (at == std::string::npos) return std::string();
    const size_t from = at + name.size() + 3;
    return text.substr(from, text.find(';', from) - from);
}

// Sends GET `path` to the portal as "localhost" through the client's own
// requests, on a thread of its own as the client's workers do, while this
// (the window) thread runs its loop; the portal's log line of it.
std::string WorkerGet(const std::string& path) {
    const std::string mark = portal_run::NewMark();
    std::atomic<int> sent{-1};
    std::thread worker([&] { sent = portal_run::ClientGet(L"localhost", path + "?m=" + mark); });
    const bool ended = RunUntil([&] { return sent >= 0; }, 60000);
    worker.join();
    const std::vector<std::string> lines = portal_run::LogLinesWith(mark);
    return ended && sent == 1 && lines.size() == 1 ? lines[0] : std::string();
}

// The login page's cookies, the session one (no expiry: how portals keep a
// login) included, go with the client's next own request at once: from a
// worker thread, and from the window thread.
TEST_F(WebKitView, TheLoginPagesCookiesGoWithTheClientsNextRequest) {
    ASSERT_TRUE(Load(LocalUrl("/mrvl/wd/index.html")));
    const std::string worker = portal_run::JsonValue(WorkerGet("/any/worker"), "Cookie");
    const std::string session = CookieValue(worker, "portal_session");
    const std::string login = CookieValue(worker, "portal_login");
    EXPECT_EQ(session.substr(0, 1), "s") << worker;
    EXPECT_EQ(login, "l" + session.substr(1)) << worker;

    // The engine keeps them (HttpOnly: no script of the page could read them).
    WCHAR text[1024] = {};
    DWORD size = 1024;
    ASSERT_TRUE(InternetGetCookieW(LocalUrl("/").c_str(), nullptr, text, &size));
    const std::wstring wide(text);
    const std::string stored(wide.begin(), wide.end());
    EXPECT_EQ(CookieValue(stored, "portal_login"), login) << stored;

    const std::string mark = portal_run::NewMark();
    ASSERT_TRUE(portal_run::ClientGet(L"localhost", "/any/" + mark));
    const std::vector<std::string> lines = portal_run::LogLinesWith(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(CookieValue(portal_run::JsonValue(lines[0], "Cookie"), "portal_login"), login)
        << lines[0];
}

// And the other way round: a session cookie an answer to the client's own
// request sets goes with the page's next request, and the engine's file keeps
// the persistent ones for the player alone.
TEST_F(WebKitView, ACookieAnAnswerToTheClientSetsGoesWithThePagesNextRequest) {
    const std::string report = WorkerGet("/ps.gif");
    ASSERT_FALSE(report.empty());
    const std::string mark = portal_run::NewMark();
    ASSERT_TRUE(Load(LocalUrl("/any/" + mark)));
    const std::vector<std::string> lines = portal_run::LogLinesWith(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(CookieValue(portal_run::JsonValue(lines[0], "Cookie"), "stat_visit").substr(0, 1),
              "v")
        << lines[0];

    struct stat info {};
    ASSERT_TRUE(RunUntil([&] { return stat(port::CookieFilePath().c_str(), &info) == 0; }));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A worker that needs the engine's cookies while the window thread waits for
// it (as the window thread waits for the workers when the client ends) is
// never stuck: it goes on with what the cookie file holds.
TEST_F(WebKitView, AWorkerIsNeverStuckWhileTheWindowThreadWaitsForIt) {
    const std::string mark = portal_run::NewMark();
    std::promise<bool> sent;
    std::future<bool> done = sent.get_future();
    std::thread worker(
        [&] { sent.set_value(portal_run::ClientGet(L"localhost", "/any/" + mark)); });
    // Waits without running the loop.
    const bool ended = done.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!ended) {
        worker.detach();
        FAIL() << "the worker is stuck";
    }
    worker.join();
    EXPECT_TRUE(done.get());
    EXPECT_EQ(portal_run::LogLinesWith(mark).size(), 1u);
}

// The engine's rules hold for what the client gives the engine's store, too.
TEST_F(WebKitView, TheEnginesRulesHoldInTheEnginesStore) {
    // Only the address's scheme and host matter to the store.
    const std::wstring tls = L"https://localhost/";
    const std::wstring plain = LocalUrl("/");
    EXPECT_TRUE(InternetSetCookieW(tls.c_str(), nullptr, L"guarded=1; Secure"));
    EXPECT_FALSE(InternetSetCookieW(plain.c_str(), nullptr, L"guarded=2"));
    EXPECT_FALSE(InternetSetCookieW(plain.c_str(), nullptr, L"open=1; Secure"));
    EXPECT_FALSE(
        InternetSetCookieW(L"http://www.example.co.uk/", nullptr, L"wide=1; Domain=co.uk"));
    // A nameless cookie reaches the engine's store and comes back.
    EXPECT_TRUE(InternetSetCookieW(plain.c_str(), nullptr, L"0123456789abcdef"));
    WCHAR text[1024] = {};
    DWORD size = 1024;
    ASSERT_TRUE(InternetGetCookieW(tls.c_str(), nullptr, text, &size));
    const std::wstring wide(text);
    const std::string held(wide.begin(), wide.end());
    EXPECT_EQ(CookieValue(held, "guarded"), "1") << held;
    EXPECT_NE(held.find("0123456789abcdef"), std::string::npos) << held;
    EXPECT_EQ(held.find("open="), std::string::npos) << held;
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

// Addresses the engine refuses to reach before any connection (ports it keeps
// for other protocols) fail as any unreachable page does, never as a blank page.
TEST_F(WebKitView, AddressesTheEngineRefusesAreNavigationErrors) {
    const std::wstring refused[] = {L"http://localhost:6000/login.html", L"http://127.0.0.1:25/",
                                    L"https://localhost:6667/x?y=1"};
    for (const std::wstring& url : refused) {
        const std::string shown(url.begin(), url.end());
        recorder->notices.clear();
        ASSERT_TRUE(view.Navigate(url)) << shown;
        ASSERT_TRUE(WaitFor(WN_NAVIGATEERROR)) << shown;
        EXPECT_EQ(recorder->notices.back().text, url) << shown;
        EXPECT_FALSE(Saw(WN_DOCUMENTCOMPLETE)) << shown;
        EXPECT_EQ(view.GetUrl(), url) << shown;
    }
}

// The same for a view's very first page, as the login view loads it: a blank
// start, then at once an address the engine refuses. The engine then tells the
// blank page as the address its load started for.
TEST_F(WebKitView, ARefusedFirstPageOfANewViewIsANavigationError) {
    const std::wstring url = L"http://127.0.0.1:6000/mrvl/wd/index.html?referer=first";
    CBrowserView fresh;
    ASSERT_NE(fresh.Create(form, RECT{50, 60, 650, 460}, L"about:blank"), nullptr);
    NoticeRecorder seen(fresh);
    ASSERT_TRUE(fresh.Navigate(url));
    // The addresses of the failures the view told, in order.
    const auto failures = [&] {
        std::vector<std::wstring> urls;
        for (const Notice& notice : seen.notices)
            if (notice.code == WN_NAVIGATEERROR) urls.push_back(notice.text);
        return urls;
    };
    ASSERT_TRUE(RunUntil([&] { return !failures().empty(); }));
    EXPECT_EQ(failures(), std::vector<std::wstring>{url});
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

// Pages run in the engine's sandbox: each page process sees a mount namespace of
// its own, not this program's file system.
TEST_F(WebKitView, PageProcessesRunInTheirOwnMountNamespace) {
    ASSERT_TRUE(Load(LocalUrl("/any/sandboxed")));
    const std::vector<pid_t> pages = WebProcesses();
    ASSERT_FALSE(pages.empty());
    const auto mounts = [](const std::string& pid) {
        return fs::read_symlink("/proc/" + pid + "/ns/mnt").string();
    };
    for (const pid_t pid : pages) EXPECT_NE(mounts(std::to_string(pid)), mounts("self")) << pid;
}

TEST_F(WebKitView, AKilledPageProcessIsANavigationErrorAndTheNextPageLoads) {
    ASSERT_TRUE(Load(LocalUrl("/any/before-crash")));
    recorder->notices.clear();
    ASSERT_GT(KillWebProcesses(), 0);
    ASSERT_TRUE(WaitFor(WN_NAVIGATEERROR));
    EXPECT_TRUE(Load(LocalUrl("/any/after-crash")));
}

// A page process that dies before the view's first page showed stands for a
// graphics stack the engine cannot draw on: the view starts again without
// compositing and loads its page again with no error, and the program
// remembers the next step down. A view already drawing without compositing has
// no step left: its failure is the page's, as for any dead page process.
TEST_F(WebKitView, APageProcessDyingBeforeTheFirstPageStepsTheDrawingDown) {
    struct Case {
        int start;  // the step the program began at
        std::vector<int> remembered;
        bool error;
    };
    const Case cases[] = {{0, {1}, false}, {1, {2}, false}, {2, {}, true}};
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        std::vector<int> remembered;
        StartPageRenderer(c.start, [&](int step) { remembered.push_back(step); });
        CBrowserView page;
        ASSERT_NE(page.Create(form, RECT{50, 60, 650, 460}, L""), nullptr);
        NoticeRecorder notices(page);
        // Its image drips for a minute: the page is up, and never completes.
        const std::string image =
            "/fault/slow?length=60&interval_ms=1000&run=" + std::to_string(++run);
        const auto imageAsked = [&](size_t times) {
            return RunUntil([&] { return portal_run::LogLinesWith(image).size() >= times; });
        };
        page.Navigate(LocalUrl("/fault/stalled-page?run=" + std::to_string(run)), "");
        ASSERT_TRUE(imageAsked(1));
        ASSERT_GT(KillWebProcesses(), 0);
        const auto failed = [&] {
            const std::vector<UINT> codes = notices.Codes();
            return std::find(codes.begin(), codes.end(), WN_NAVIGATEERROR) != codes.end();
        };
        if (c.error) {
            EXPECT_TRUE(RunUntil(failed));
        } else {
            EXPECT_TRUE(imageAsked(2)) << "the page loads again";
            EXPECT_FALSE(failed());
        }
        EXPECT_EQ(remembered, c.remembered);
    }
    StartPageRenderer(0, nullptr);
}

}  // namespace
