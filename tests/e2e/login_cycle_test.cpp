// The whole login and game cycle of the client on the headless desktop: the real
// application object, forms, message loop and worker pool, the demo portal for
// everything outside the pages, the pages played by the scripted engine at the
// addresses the portal's own pages produce, and a stand-in brand browser. Every
// screen is saved as a PNG into the build folder.
#include "app/client_entry.h"
#include "forms/messages.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "tests/support/scripted_engine.h"
#include "tests/support/scripted_web.h"
#include "port/gdi/surface.h"
#include "tests/support/fake_browser_run.h"
#include "tests/support/posted_call.h"
#include "tests/support/test_folders.h"
#include "tests/support/portal_run.h"

#include <port/test/headless.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace headless = port::test;

// Each byte becomes one wide character, so only ASCII text is carried over faithfully; every
// address and mark built here is ASCII.
std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// The steps of a run, played one per posted message from inside the client's own
// message loop: each first lets everything queued and every page event play out,
// as the loop and the browser would, then acts and checks.
class CycleDriver {
public:
    // Neither pointer is owned. The module and the scripted web must outlive the driver, which the
    // test arranges by declaring them before it.
    CycleDriver(CGlobalModule* module, CScriptedWeb* web) : m_pModule(module), m_pWeb(web) {}

    // A step that runs after everything before it has played out.
    void Add(const char* name, std::function<void()> step) {
        m_steps.push_back({name, std::move(step), true});
    }
    // A step that looks at the client before anything queued has been delivered.
    void AddAtOnce(const char* name, std::function<void()> step) {
        m_steps.push_back({name, std::move(step), false});
    }
    // The first step runs once the loop runs.
    void Start() { m_call.Post(); }
    // Counts the steps started, including one that failed.
    size_t StepsRun() const { return m_next; }
    size_t StepCount() const { return m_steps.size(); }

    // Delivers what is queued through the loop's filter and plays the pages, until
    // quiet. A quit message is put back for the loop.
    void Settle() {
        // Passes repeat until one pass handles no message and the scripted web reports nothing
        // pending. A page event can post messages, and a message can start page events, so both
        // sources are drained together.
        for (bool busy = true; busy;) {
            busy = false;
            MSG msg{};
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // Reposting the quit and returning leaves it for the client's own loop, so
                // RunClient still ends.
                if (msg.message == WM_QUIT) {
                    PostQuitMessage(static_cast<int>(msg.wParam));
                    return;
                }
                // Steps run one at a time: the next waits for this one.
                if (m_call.IsCall(msg)) continue;
                busy = true;
                // A true result means the module's filter consumed the message, so it is neither
                // translated nor dispatched.
                if (!m_pModule->PreTranslateMessage(&msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            }
            // RunPending is written first so that the || cannot skip it once busy is already true.
            busy = m_pWeb->RunPending() || busy;
        }
    }

private:
    // Runs once for each delivery of the posted call. It does nothing once every step has run.
    void RunNext() {
        if (m_next >= m_steps.size()) return;
        // m_next advances before the step runs. The reference into m_steps means no step may be
        // added while steps are running.
        const Step& step = m_steps[m_next++];
        // The step's name is attached to every failure raised in Settle or in the step itself.
        SCOPED_TRACE(step.name);
        if (step.settle) Settle();
        step.run();
        // A failed step ends the run: the client is closed so the loop returns.
        if (::testing::Test::HasFatalFailure()) {
            if (IsWindow(m_pModule->LoginForm().GetHwnd())) {
                PostMessageW(m_pModule->LoginForm().GetHwnd(), UM_CLOSELOGIN, 0, 0);
            }
            m_next = m_steps.size();
            return;
        }
        // The next call is queued behind whatever this step posted. A settling step lets all of
        // that play out first.
        m_call.Post();
    }

    struct Step {
        const char* name;
        std::function<void()> run;
        bool settle;
    };
    CGlobalModule* m_pModule;
    CScriptedWeb* m_pWeb;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    // Posting queues a message whose dispatch by the client's loop calls RunNext. The lambda holds
    // this, so the driver must stay in place while a call is queued.
    PostedCall m_call{[this] { RunNext(); }};
};

// EXPECT rather than ASSERT: a window the driver cannot describe records a failure, but the step
// goes on with its other checks.
port::driver::WindowInfo Info(HWND window) {
    port::driver::WindowInfo info;
    EXPECT_TRUE(headless::GetWindowInfo(window, &info));
    return info;
}

// The desktop area not covered by task bars; if the call fails, the zeroed rectangle is returned.
RECT WorkArea() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// For example, "01-login" is saved as "<TH_E2E_SCREENS_DIR>/01-login.png". SetUp creates that
// folder.
void SaveScreen(const std::string& name) {
    const std::string path = std::string(TH_E2E_SCREENS_DIR) + "/" + name + ".png";
    EXPECT_TRUE(headless::SavePng(headless::CaptureDesktop(), path)) << path;
}

// The engine whose view is a child of `window`.
CScriptedEngine* EngineIn(CScriptedWeb& web, HWND window) {
    // The first engine whose host window is a direct child of window wins. Null means no engine is
    // hosted there yet, for example before the view is created.
    for (CScriptedEngine* engine : web.Engines()) {
        if (engine->Host() && GetParent(engine->Host()) == window) return engine;
    }
    return nullptr;
}

// m_rcControl is in the form's client coordinates. For a rectangle of 100..200 by 40..60, the
// click lands at (150, 50) before ClientToScreen moves it to the screen.
void ClickControl(HWND window, const CZuBaseControl& control) {
    POINT at{(control.m_rcControl.left + control.m_rcControl.right) / 2,
             (control.m_rcControl.top + control.m_rcControl.bottom) / 2};
    ClientToScreen(window, &at);
    headless::Click(at.x, at.y);
}

class LoginCycle : public ::testing::Test {
protected:
    void SetUp() override {
        const int port = portal_run::Port();
        // Failing here stops the test before its body when the portal is not running.
        ASSERT_GT(port, 0) << "the demo portal fixture";
        // A fresh mark for each test lets the final log queries count only this run's requests.
        m_mark = portal_run::NewMark();
        // The portal's roles on "localhost": its pages open their own pop-ups.
        m_site = "localhost:" + std::to_string(port);
        const std::wstring site = Wide(m_site);
        const std::wstring direct = Wide("127.0.0.1:" + std::to_string(port));
        RemoveSettingsFile();
        for (const wchar_t* key : {L"Portal", L"Login", L"GameServer", L"WeChat"}) {
            IniWriteString(SECTION_HOSTS, key, site);
        }
        for (const wchar_t* key : {L"Download", L"Stat", L"UnionStat"}) {
            IniWriteString(SECTION_HOSTS, key, direct);
        }
        // A version file that offers nothing: no update interrupts the cycle.
        IniWriteString(SECTION_COMMON, KEY_VERSIONCHECK,
                       L"http://" + direct + L"/any/app.ini?" + Wide(m_mark));
        // The mark is also the client id; the activation report is found by it as e3 at the end of
        // the cycle test.
        IniWriteString(SECTION_COMMON, KEY_UID, Wide(m_mark));
        CreateDirectoryW(Wide(TH_E2E_SCREENS_DIR).c_str(), nullptr);
    }
    // Removing the settings file both before and after each test keeps tests from reading each
    // other's hosts and marks.
    void TearDown() override { RemoveSettingsFile(); }

    std::wstring Page(const std::string& path) const { return Wide("http://" + m_site + path); }

    std::string m_mark;
    std::string m_site;
};

}  // namespace

// Steps are queued first, and Start posts the first one. RunClient then runs the client's real
// loop, which dispatches every step in turn. After the loop ends, the test checks that all steps
// ran and what reached the portal.
TEST_F(LoginCycle, FromStartThroughGameAndSocialLoginsToConfirmedExit) {
    CScriptedWeb web;
    // The clock lambda returns a fixed time, so anything the client derives from the time is the
    // same on every run.
    CGlobalModule module(
        LaunchEnvironment{L"TovraHavlen.exe", [] { return UnixSeconds{1765500000}; }});
    // A brand browser of this run's own: other test programs may run beside it.
    const std::wstring brandBrowser = MakeTestFolder(L"e2e-brand-browser") + L"VelmoraExplorer.exe";
    CopyFileW((ProgramFolder() + L"VelmoraExplorer.exe").c_str(), brandBrowser.c_str(), FALSE);
    module.UseBrandBrowser(brandBrowser);
    // Read from the module, so each scripted page is keyed by the exact address the login view
    // requests.
    const std::wstring loginUrl = module.GetLoginUrl();
    const std::wstring servers = Page("/mrvl/wd/servers.html?wd_username=e2e_player");
    const std::wstring game =
        Page("/mrvl/wd/play.html?wd_entergame=1&wd_server=S12&uid=e2e_player");
    const std::wstring qq = Page("/qq?client_id=1042&from=mrvl");
    const std::wstring weChat = Page("/connect/qrconnect?appid=mrvl1042&scope=snsapi_login");
    // The forward parameter is the percent-encoded servers address with a new user name. Following
    // it should leave the login view on the decoded address, as checked after the social login.
    const std::wstring qqBack = Page("/server/wan/?from=qq&forward=") +
                                Wide("http%3A%2F%2F" + m_site +
                                     "%2Fmrvl%2Fwd%2Fservers.html%3Fwd_username%3Dqq_mrvl_10086");
    const std::wstring weChatBack =
        Page("/server/wan/?from=wechat&forward=") +
        Wide("http%3A%2F%2F" + m_site + "%2Fmrvl%2Fwd%2Fservers.html%3Fwd_username%3Dwx_mrvl_2046");
    web.Page(loginUrl).Title(L"Morvale 登录");
    web.Page(servers).Title(L"Morvale 选择服务器");
    web.Page(qq).Title(L"QQ帐号登录");
    web.Page(weChat).Title(L"微信登录");
    // Two titles in order: the game form's label must end up showing the later one.
    web.Page(game)
        .Title(L"Morvale - S12区 - 正在加载地图…")
        .Title(L"Morvale - S12区 - 欢迎来到 S12 区");

    CycleDriver driver(&module, &web);
    const RECT work = WorkArea();
    // Expected top-left of a 1200 by 800 window centred in the work area. A 1920 by 1040 area
    // gives (360, 120).
    const POINT centred{(work.right - 1200) / 2, (work.bottom - 800) / 2};
    HWND login = nullptr;
    HWND back = nullptr;
    HWND gameWindow = nullptr;
    CScriptedEngine* loginPage = nullptr;
    // Null when no social form exists, so IsWindow on the result is false once the social window
    // has closed.
    const auto socialWindow = [&] {
        return module.SocialForm() ? module.SocialForm()->GetHwnd() : nullptr;
    };

    // Runs without settling, so the windows are seen as they were created: visible, but parked at
    // (-2000, -2000) as tool windows until the login page loads.
    driver.AddAtOnce("start: the login screen waits off screen", [&] {
        login = module.LoginForm().GetHwnd();
        back = module.LoginSkin().GetHwnd();
        ASSERT_TRUE(login && back);
        for (HWND window : {login, back}) {
            const port::driver::WindowInfo info = Info(window);
            EXPECT_EQ(info.className, L"TovraHavlen");
            EXPECT_EQ(info.rect.right - info.rect.left, 1200);
            EXPECT_EQ(info.rect.bottom - info.rect.top, 800);
            EXPECT_TRUE(info.visible);
            EXPECT_TRUE(info.layered.layered);
            EXPECT_EQ(info.rect.left, -2000);
            EXPECT_EQ(info.rect.top, -2000);
            EXPECT_TRUE(info.exStyle & WS_EX_TOOLWINDOW);
        }
        loginPage = EngineIn(web, login);
        ASSERT_TRUE(loginPage);
        // The login view's most recent request must be the login address itself.
        EXPECT_EQ(loginPage->Requests().back().url, loginUrl);
    });
    // After settling, the load has completed. The back window now shows as an application window,
    // and the login window stays a colour-keyed tool window owned by it.
    driver.Add("the login page loaded: the screen is centred", [&] {
        for (HWND window : {login, back}) {
            const port::driver::WindowInfo info = Info(window);
            EXPECT_EQ(info.rect.left, centred.x);
            EXPECT_EQ(info.rect.top, centred.y);
            EXPECT_TRUE(info.visible);
        }
        EXPECT_TRUE(Info(back).exStyle & WS_EX_APPWINDOW);
        EXPECT_TRUE(Info(login).exStyle & WS_EX_TOOLWINDOW);
        EXPECT_EQ(Info(login).layered.key, RGB(255, 128, 255));
        EXPECT_EQ(Info(login).owner, back);
        SaveScreen("01-login");
        // Following the servers address from the login view gives the client the user name in
        // wd_username, which the next step checks.
        loginPage->FollowLink(servers);
    });
    driver.Add("the player chose a server", [&] {
        EXPECT_EQ(module.UserName(), L"e2e_player");
        // The game address is cancelled in the login view and opens the game form instead, as the
        // next step checks.
        loginPage->FollowLink(game);
    });
    driver.Add("in the game: the login screen is hidden", [&] {
        ASSERT_TRUE(module.GameForm());
        gameWindow = module.GameForm()->GetHwnd();
        const port::driver::WindowInfo info = Info(gameWindow);
        EXPECT_EQ(info.className, L"TovraHavlen");
        EXPECT_TRUE(info.visible);
        // The game window spans the work area's width and reaches its bottom; its top is not
        // checked.
        EXPECT_EQ(info.rect.left, work.left);
        EXPECT_EQ(info.rect.right, work.right);
        EXPECT_EQ(info.rect.bottom, work.bottom);
        EXPECT_FALSE(IsWindowVisible(login));
        EXPECT_FALSE(IsWindowVisible(back));
        EXPECT_EQ(module.ServerId(), L"S12");
        EXPECT_EQ(module.LoginForm().GetGameUrl(), game);
        EXPECT_EQ(loginPage->Cancelled().back(), game) << "the login view does not load the game";
        // The pay address combines the server id and user name picked up in earlier steps.
        EXPECT_EQ(module.GetPayUrl(), Page("/pay.html?gid=1042&sid=S12&uid=e2e_player"));
        CScriptedEngine* gamePage = EngineIn(web, gameWindow);
        ASSERT_TRUE(gamePage);
        EXPECT_EQ(gamePage->CurrentUrl(), game);
        std::wstring title;
        module.GameForm()->m_lblTitle.GetText(&title);
        EXPECT_EQ(title, L"Morvale - S12区 - 欢迎来到 S12 区") << "the page's last title";
        SaveScreen("02-game");
        // This address, with wd_returnlogin=1, is what takes the client out of the game.
        gamePage->FollowLink(Page("/mrvl/wd/index.html?wd_returnlogin=1"));
    });
    driver.Add("the game page left the game: back on the login screen", [&] {
        EXPECT_FALSE(IsWindow(gameWindow));
        EXPECT_EQ(module.GameForm(), nullptr);
        EXPECT_TRUE(IsWindowVisible(login));
        EXPECT_TRUE(IsWindowVisible(back));
        EXPECT_EQ(Info(login).rect.left, centred.x);
        EXPECT_TRUE(module.LoginForm().m_bBackFromGame);
        // The same login engine reloads the login address, so the loginPage pointer stays valid
        // for later steps.
        EXPECT_EQ(loginPage->Requests().back().url, loginUrl) << "the login page reloaded";
        EXPECT_EQ(loginPage->CurrentUrl(), loginUrl);
        SaveScreen("03-back-from-game");
        // A pop-up of the social login page opens the client's own social window, not the outside
        // browser.
        loginPage->OpenPopUp(qq);
    });
    driver.Add("a QQ login opens the social window", [&] {
        const HWND social = socialWindow();
        ASSERT_TRUE(social);
        const port::driver::WindowInfo info = Info(social);
        EXPECT_EQ(info.className, L"TovraHavlen");
        EXPECT_EQ(info.rect.right - info.rect.left, 880);
        EXPECT_EQ(info.rect.bottom - info.rect.top, 420);
        // 880 wide and centred horizontally; a work area whose right edge is 1920 gives a left
        // edge of 520.
        EXPECT_EQ(info.rect.left, (work.right - 880) / 2);
        EXPECT_TRUE(info.visible);
        EXPECT_EQ(info.owner, login);
        std::wstring title;
        module.SocialForm()->m_lblTitle.GetText(&title);
        EXPECT_EQ(title, L"帐号安全登录");
        CScriptedEngine* socialPage = EngineIn(web, social);
        ASSERT_TRUE(socialPage);
        EXPECT_EQ(socialPage->CurrentUrl(), qq);
        EXPECT_EQ(module.GetOutsideUrl(), L"") << "nothing opened outside";
        SaveScreen("04-qq-login");
        // Following the back address closes the social window and sends the login view to the
        // forwarded address.
        socialPage->FollowLink(qqBack);
    });
    driver.Add("the QQ login came back to the login page", [&] {
        EXPECT_FALSE(IsWindow(socialWindow()));
        EXPECT_EQ(loginPage->CurrentUrl(), Page("/mrvl/wd/servers.html?wd_username=qq_mrvl_10086"));
        EXPECT_EQ(module.UserName(), L"qq_mrvl_10086");
        // This social login starts from a followed link rather than a pop-up, yet it also opens
        // the social window while the login view shows the same page.
        loginPage->FollowLink(weChat);
    });
    driver.Add("a WeChat login opens the social window and the QR page", [&] {
        const HWND social = socialWindow();
        ASSERT_TRUE(social);
        EXPECT_TRUE(IsWindowVisible(social));
        std::wstring title;
        module.SocialForm()->m_lblTitle.GetText(&title);
        EXPECT_EQ(title, L"微信扫码极速进入");
        EXPECT_EQ(loginPage->CurrentUrl(), weChat) << "the login view shows it as well";
        CScriptedEngine* socialPage = EngineIn(web, social);
        ASSERT_TRUE(socialPage);
        EXPECT_EQ(socialPage->CurrentUrl(), weChat);
        SaveScreen("05-wechat-login");
        socialPage->FollowLink(weChatBack);
    });
    driver.Add("the WeChat login came back to the login page", [&] {
        EXPECT_FALSE(IsWindow(socialWindow()));
        EXPECT_EQ(module.UserName(), L"wx_mrvl_2046");
        // A page of the portal opened by a script goes to the outside browser; one of
        // 127.0.0.1 is dropped.
        loginPage->OpenPopUp(L"http://127.0.0.1:1/popup.html");
        loginPage->OpenPopUp(Page("/mrvl.html?frm=news"));
    });
    driver.Add("a pop-up opened outside", [&] {
        // The brand browser copy is expected to have been started with the portal's news address.
        EXPECT_EQ(WaitForParameters(brandBrowser), "http://" + m_site + "/mrvl.html?frm=news");
        ClickControl(login, module.LoginForm().m_btnService);
    });
    driver.Add("customer service opened outside", [&] {
        EXPECT_EQ(WaitForParameters(brandBrowser), "http://" + m_site + "/kefu.html?gid=1042");
        // Clearing first makes the next step's list cover only this close. The scripted answer is
        // set before the click that raises the box.
        headless::ClearMessageBoxes();
        headless::ScriptMessageBoxAnswer(IDNO);
        ClickControl(login, module.LoginForm().m_btnClose);
    });
    driver.Add("closing asks first; No keeps the client", [&] {
        const std::vector<port::driver::MessageBoxRecord> boxes = headless::MessageBoxesShown();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].owner, login);
        EXPECT_EQ(boxes[0].text, L"此操作将退出游戏，是否继续？");
        EXPECT_EQ(boxes[0].caption, L"提示");
        // MB_DEFBUTTON2 makes No the default button.
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));
        EXPECT_TRUE(IsWindow(login));
        // Answering Yes to the second close ends the client, so the loop returns and this is the
        // last step.
        headless::ScriptMessageBoxAnswer(IDYES);
        ClickControl(login, module.LoginForm().m_btnClose);
    });

    driver.Start();
    // Blocks in the client's message loop until it quits; every step runs inside this call.
    const int exitCode = RunClient(module, GetModuleHandleW(nullptr));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(driver.StepsRun(), driver.StepCount()) << "every step ran";
    EXPECT_FALSE(IsWindow(login)) << "the process would end here";
    // The back window can outlive the loop, so it is destroyed here and later tests start without
    // it.
    if (IsWindow(back)) DestroyWindow(back);

    // What reached the portal: the version check and the activation report once each
    // (every login page that completed asked for it), the outside pages' reports.
    EXPECT_EQ(portal_run::LogLinesWith("/any/app.ini?" + m_mark).size(), 1u);
    // The mark appears as e3 only in the activation report, so exactly one line is expected even
    // though the login page completed more than once.
    const std::vector<std::string> activation = portal_run::LogLinesWith("e3=" + m_mark);
    ASSERT_EQ(activation.size(), 1u);
    EXPECT_NE(activation[0].find("/ps.gif?id=2&gid=1042"), std::string::npos) << activation[0];
    EXPECT_NE(activation[0].find("&at=5"), std::string::npos) << activation[0];
    const std::vector<std::string> reports = portal_run::LogLinesWith("/web/ajax7");
    int outside = 0;
    // A report can carry an outside address either percent-encoded or plain, so both forms count.
    // Each matching line adds 1 through the bool.
    for (const std::string& line : reports) {
        outside += line.find("kefu.html") != std::string::npos ||
                   line.find("mrvl.html%3Ffrm%3Dnews") != std::string::npos ||
                   line.find("mrvl.html?frm=news") != std::string::npos;
    }
    EXPECT_GE(outside, 2) << "reports of the pages opened outside";
}

// The login address first fails to load. The retry text is clicked after the page has been
// rescripted to succeed, and an outside quit request ends the run.
TEST_F(LoginCycle, ANetworkErrorShowsTheRetryTextUntilThePageComesBack) {
    CScriptedWeb web;
    CGlobalModule module(
        LaunchEnvironment{L"TovraHavlen.exe", [] { return UnixSeconds{1765500000}; }});
    const std::wstring loginUrl = module.GetLoginUrl();
    // The scripted login page reports this status as its load failure.
    constexpr HRESULT kCannotConnect = static_cast<HRESULT>(0x800C0007u);
    web.Page(loginUrl).Fails(kCannotConnect);

    CycleDriver driver(&module, &web);
    HWND login = nullptr;
    const RECT work = WorkArea();
    const auto labelText = [&] {
        std::wstring text;
        module.LoginForm().m_lblStatus.GetText(&text);
        return text;
    };
    driver.Add("the page failed: the screen shows the retry text", [&] {
        login = module.LoginForm().GetHwnd();
        ASSERT_TRUE(login);
        const port::driver::WindowInfo info = Info(login);
        EXPECT_TRUE(info.visible);
        // The login window is centred even though its page failed.
        EXPECT_EQ(info.rect.left, (work.right - 1200) / 2);
        EXPECT_TRUE(IsWindowVisible(module.LoginSkin().GetHwnd()));
        EXPECT_EQ(labelText(), L"检测到您的网络异常，点击这里重试！");
        // The failing address is stored in the settings under the error section.
        EXPECT_EQ(IniReadString(SECTION_ERROR, KEY_ERRORURL, L""), loginUrl);
        SaveScreen("06-network-error");
        // The network is back; the player clicks the text.
        web.Page(loginUrl) = ScriptedPage().Title(L"Morvale 登录");
        ClickControl(login, module.LoginForm().m_lblStatus);
    });
    driver.Add("the retry loaded the page", [&] {
        EXPECT_TRUE(module.LoginForm().m_bRetried);
        EXPECT_EQ(labelText(), L"");
        CScriptedEngine* page = EngineIn(web, login);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->CurrentUrl(), loginUrl);
        RECT view{};
        GetWindowRect(module.LoginForm().m_view.m_hWnd, &view);
        EXPECT_EQ(view.right - view.left, 624);
        SaveScreen("07-after-retry");
        // An outside program asks the client to quit.
        headless::ClearMessageBoxes();
        headless::ScriptMessageBoxAnswer(IDYES);
        // Posted straight to the login window. The scripted Yes answers the confirmation box,
        // which ends the client's loop.
        PostMessageW(login, UM_CONFIRMEXIT, 0, 0);
    });

    driver.Start();
    EXPECT_EQ(RunClient(module, GetModuleHandleW(nullptr)), 0);
    EXPECT_EQ(driver.StepsRun(), driver.StepCount()) << "every step ran";
    // A single box shows that the exit was confirmed once before the client quit.
    EXPECT_EQ(headless::MessageBoxesShown().size(), 1u) << "asked before quitting";
    EXPECT_FALSE(IsWindow(login));
    if (IsWindow(module.LoginSkin().GetHwnd())) DestroyWindow(module.LoginSkin().GetHwnd());
}
