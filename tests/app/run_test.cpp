/*
 * Tests RunClient and the module's window handling: how the command line picks a mode (normal,
 * install report, uninstall report, show desktop), what windows a normal start shows, the main
 * window class, the swaps between login, game and social-login windows, and PostToUi's hand-off of
 * work to the user interface thread. LoopProbe posts a call before RunClient, so it runs inside
 * the message loop, fills a Seen snapshot and then closes the login window so the loop can end.
 * Each test starts with no settings file and unreachable hosts, so install and uninstall reports
 * fail and delete their files, which the tests read as a report that was tried.
 */
#include "app/client_entry.h"
#include "forms/messages.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "base/temp_folder.h"
#include "app/window_class.h"
#include "tests/support/scripted_web.h"
#include "tests/support/posted_call.h"
#include "tests/app/test_clock.h"
#include "tests/support/test_folders.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// What a start looked like from inside its message loop.
struct Seen {
    bool loopRan = false;
    bool backWindow = false;
    bool backVisible = false;
    // Stays all zero when no back window existed.
    RECT backRect{};
    bool loginWindow = false;
    bool loginVisible = false;
    RECT loginRect{};
};

// A call posted before Run: the loop delivers it first, once the start windows
// exist. It records them and, in a normal start, closes the login window as a user
// would.
class LoopProbe {
public:
    // The probe must be built before RunClient, so its call is already queued when the loop
    // starts.
    explicit LoopProbe(CGlobalModule* module) : m_pModule(module) { m_call.Post(); }

    Seen m_seen;

private:
    // GetHwnd may give null when a mode made no window; each check is guarded, so Seen then keeps
    // false and zero.
    void Look() {
        const HWND back = m_pModule->LoginSkin().GetHwnd();
        const HWND login = m_pModule->LoginForm().GetHwnd();
        m_seen.loopRan = true;
        m_seen.backWindow = back && IsWindow(back);
        m_seen.backVisible = back && IsWindowVisible(back);
        if (back) GetWindowRect(back, &m_seen.backRect);
        m_seen.loginWindow = login && IsWindow(login);
        m_seen.loginVisible = login && IsWindowVisible(login);
        if (login) GetWindowRect(login, &m_seen.loginRect);
        // Only a normal start has a back window, and closing the login window there lets the loop
        // end; in other modes the loop ends on its own after its report.
        if (m_seen.backWindow) PostMessageW(login, UM_CLOSELOGIN, 0, 0);
    }

    CGlobalModule* m_pModule;
    // The lambda captures this, so the probe must outlive the loop; m_seen is read only after
    // RunClient has returned.
    PostedCall m_call{[this] { Look(); }};
};

enum class Mode { Normal, Install, Uninstall, ShowDesktop };

// Delivers what is queued on this thread, until nothing is.
void PumpPosted() {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The report files of the install and uninstall runs: a failed report deletes the
// file its answer would have gone to (the hosts are unreachable).
std::wstring ReportFile(const wchar_t* name) {
    // GetTempFolder ends in a backslash, so e.g. InstallStat.tmp lands directly in the temp
    // folder.
    return GetTempFolder() + name;
}

class Run : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveSettingsFile();
        UseUnreachableHosts();
    }
    void TearDown() override { RemoveSettingsFile(); }
};

}  // namespace

TEST_F(Run, TakesTheFirstSwitchInItsOwnOrder) {
    const struct {
        const wchar_t* commandLine;
        Mode mode;
        bool counted;  // the run count goes up
    } cases[] = {
        {L"C:\\Velmora\\TovraHavlen.exe", Mode::Normal, true},
        {L"C:\\Velmora\\TovraHavlen.exe /autorun", Mode::Normal, true},
        {L"C:\\Velmora\\TovraHavlen.exe /setupsucc", Mode::Install, false},
        {L"C:\\Velmora\\TovraHavlen.exe /uninstallsucc", Mode::Uninstall, true},
        {L"C:\\Velmora\\TovraHavlen.exe /setupsucc /uninstallsucc", Mode::Install, false},
        {L"C:\\Velmora\\TovraHavlen.exe /uninstallsucc /setupsucc", Mode::Install, false},
        {L"C:\\Velmora\\TovraHavlen.exe /ShowDeskTop", Mode::ShowDesktop, false},
        // The show-desktop switch is no run, whatever mode the line then takes.
        {L"C:\\Velmora\\TovraHavlen.exe /ShowDeskTop /uninstallsucc", Mode::Uninstall, false},
        {L"C:\\Velmora\\TovraHavlen.exe /showdesktop", Mode::Normal, true},
        {L"C:\\a/setupsuccess\\TovraHavlen.exe", Mode::Install, false},
    };
    // The cases show the rules: /setupsucc wins over /uninstallsucc in either order; the match is
    // a case-sensitive search anywhere in the line, so /showdesktop is a normal run and a folder
    // named setupsuccess makes an install run; install runs and runs seeing /ShowDeskTop leave the
    // count alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        // Each case starts from a run count of 10, so a counted run reads back 11 and an uncounted
        // one 10.
        IniWriteString(SECTION_COMMON, KEY_RUNCOUNT, L"10");
        WriteFileBytes(ReportFile(L"InstallStat.tmp"), "old");
        WriteFileBytes(ReportFile(L"UninstallStat.tmp"), "old");
        Seen seen;
        int exitCode = -1;
        {
            CGlobalModule module(LaunchEnvironment{c.commandLine, [] { return UnixSeconds{0}; }});
            const LoopProbe probe(&module);
            exitCode = RunClient(module, GetModuleHandleW(nullptr));
            seen = probe.m_seen;
            // After RunClient the login window is expected gone while the back window may remain,
            // so it is destroyed here and the next case starts with none.
            EXPECT_FALSE(IsWindow(module.LoginForm().GetHwnd()));
            DestroyWindow(module.LoginSkin().GetHwnd());
        }
        EXPECT_EQ(exitCode, 0);
        // The install and uninstall runs wait for their report in the loop and
        // show nothing; showing the desktop needs no loop.
        EXPECT_EQ(seen.loopRan, c.mode != Mode::ShowDesktop);
        const bool normal = c.mode == Mode::Normal;
        EXPECT_EQ(seen.loginWindow, normal);
        EXPECT_EQ(seen.backWindow, normal);
        EXPECT_EQ(seen.backVisible, normal);
        EXPECT_EQ(seen.loginVisible, normal);
        if (normal) {
            // A normal start places both windows off screen at -2000, -2000, yet both must report
            // visible.
            EXPECT_EQ(seen.backRect.left, -2000);
            EXPECT_EQ(seen.backRect.top, -2000);
            EXPECT_EQ(seen.backRect.right - seen.backRect.left, 1200);
            EXPECT_EQ(seen.backRect.bottom - seen.backRect.top, 800);
            EXPECT_EQ(seen.loginRect.left, -2000);
            EXPECT_EQ(seen.loginRect.top, -2000);
            EXPECT_EQ(seen.loginRect.right - seen.loginRect.left, 1200);
        }
        // A missing report file marks the mode whose report was queued: install deletes only
        // InstallStat.tmp and uninstall only UninstallStat.tmp.
        EXPECT_EQ(!PathFileExistsW(ReportFile(L"InstallStat.tmp").c_str()),
                  c.mode == Mode::Install);
        EXPECT_EQ(!PathFileExistsW(ReportFile(L"UninstallStat.tmp").c_str()),
                  c.mode == Mode::Uninstall);
        EXPECT_EQ(IniReadInt(SECTION_COMMON, KEY_RUNCOUNT, 0), c.counted ? 11 : 10);
    }
}

TEST_F(Run, InstallRunsRecordTheInstallationIdentityShowDesktopDoesNot) {
    const struct {
        const wchar_t* commandLine;
        size_t guidLength;
    } cases[] = {
        {L"x.exe /setupsucc", 32}, {L"x.exe /uninstallsucc", 32}, {L"x.exe /ShowDeskTop", 0}};
    for (const auto& c : cases) {
        // Each case begins with no settings file, so a GUID from an earlier case cannot count; the
        // hosts are set unreachable again, as SetUp does.
        RemoveSettingsFile();
        UseUnreachableHosts();
        {
            CGlobalModule module(LaunchEnvironment{c.commandLine, [] { return UnixSeconds{0}; }});
            EXPECT_EQ(RunClient(module, GetModuleHandleW(nullptr)), 0);
        }
        // Install and uninstall runs store a 32-character GUID; a show-desktop run stores none, so
        // the read gives the empty default.
        EXPECT_EQ(IniReadString(SECTION_INSTALL, KEY_GUID, L"").size(), c.guidLength)
            << c.commandLine;
    }
}

TEST_F(Run, InstallRunsEndEvenWhenNoReportCanBeQueued) {
    for (const wchar_t* commandLine : {L"x.exe /setupsucc", L"x.exe /uninstallsucc"}) {
        CGlobalModule module(LaunchEnvironment{commandLine, [] { return UnixSeconds{0}; }});
        // With the request pool closed, no report can be queued; the run must still return 0
        // without ever making a login window, instead of waiting in its loop.
        module.CloseRequestPool();
        EXPECT_EQ(RunClient(module, GetModuleHandleW(nullptr)), 0) << commandLine;
        EXPECT_EQ(module.LoginForm().GetHwnd(), nullptr) << commandLine;
    }
}

TEST_F(Run, TheWindowClassIsRegisteredAsTheFormsNeedIt) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    wchar_t title[100] = {};
    wchar_t className[100] = {};
    LoadWindowTexts(instance, title, className);
    EXPECT_STREQ(title, L"VelmoraDunhallow");
    EXPECT_STREQ(className, L"TovraHavlen");
    // Registered under the name just loaded, so the lookup below finds the same class.
    RegisterMainWindowClass(instance, className);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    ASSERT_TRUE(GetClassInfoExW(instance, className, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    EXPECT_EQ(wc.lpfnWndProc, &MainWndProc);
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 0);
    EXPECT_NE(wc.hIcon, nullptr) << "icon 151";
    EXPECT_EQ(wc.hCursor, LoadCursorW(nullptr, IDC_ARROW));
    // Win32 takes a system colour as a class brush only when it is one higher than the colour
    // index.
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    EXPECT_EQ(wc.lpszMenuName, nullptr);
}

TEST_F(Run, EnteringAndLeavingTheGameSwapsTheWindows) {
    // Pages play from a script: no browser of the system loads anything here.
    const CScriptedWeb web;
    CGlobalModule module(LaunchEnvironment{L"x.exe", [] { return UnixSeconds{0}; }});
    // RegisterWindows comes first, since the forms opened next use what it registers.
    module.RegisterWindows(GetModuleHandleW(nullptr));
    module.OpenLoginScreen();
    const HWND login = module.LoginForm().GetHwnd();
    const HWND back = module.LoginSkin().GetHwnd();
    // Shown by hand, because without RunClient nothing else shows them.
    ShowWindow(back, SW_SHOW);
    ShowWindow(login, SW_SHOW);

    // The login page's request opens the game once its event has returned.
    module.EnterGame(L"http://game.example/?wd_entergame=1");
    // EnterGame only posts the work, so the game form exists only once PumpPosted has delivered
    // it.
    EXPECT_EQ(module.GameForm(), nullptr);
    PumpPosted();
    ASSERT_NE(module.GameForm(), nullptr);
    CFormGame* game = module.GameForm();
    EXPECT_TRUE(IsWindowVisible(game->GetHwnd()));
    EXPECT_FALSE(IsWindowVisible(login));
    EXPECT_FALSE(IsWindowVisible(back));
    // A second request while the game runs keeps the running game.
    module.OpenGame(L"http://game.example/?wd_entergame=2");
    EXPECT_EQ(module.GameForm(), game);

    // Destroying the game window must clear GameForm, flag the login form as back from the game
    // and show the login and back windows again.
    DestroyWindow(game->GetHwnd());
    EXPECT_EQ(module.GameForm(), nullptr);
    EXPECT_TRUE(module.LoginForm().m_bBackFromGame);
    EXPECT_TRUE(IsWindowVisible(login));
    EXPECT_TRUE(IsWindowVisible(back));

    // OpenSocialLogin also waits for the queue, and the form it makes must be owned by the login
    // window.
    module.OpenSocialLogin(L"http://wx.example/qr", SocialLoginKind::WeChatQr);
    EXPECT_EQ(module.SocialForm(), nullptr);
    PumpPosted();
    ASSERT_NE(module.SocialForm(), nullptr);
    CFormQQLogin* social = module.SocialForm();
    EXPECT_EQ(social->m_view.GetUrl(), L"http://wx.example/qr");
    EXPECT_EQ(GetWindow(social->GetHwnd(), GW_OWNER), login);
    EXPECT_TRUE(IsWindowVisible(social->GetHwnd()));
    RECT rect{};
    GetWindowRect(social->GetHwnd(), &rect);
    EXPECT_EQ(rect.right - rect.left, 880);
    EXPECT_EQ(rect.bottom - rect.top, 420);
    // A new social login replaces the open one.
    const HWND first = social->GetHwnd();
    // Unlike OpenSocialLogin, OpenSocial acts at once: the old window is destroyed and a different
    // form is made without any pumping.
    module.OpenSocial(L"http://portal.example/qq", SocialLoginKind::Portal);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_NE(module.SocialForm(), social);

    DestroyWindow(module.SocialForm()->GetHwnd());
    DestroyWindow(back);
    DestroyWindow(login);
    // Destroying the login window must post WM_QUIT, which is what ends the message loop in a
    // normal start.
    MSG msg{};
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "login ends the loop";
}

TEST_F(Run, WorkHandedToTheUserInterfaceThreadRunsThereInOrder) {
    CGlobalModule module(LaunchEnvironment{L"x.exe", [] { return UnixSeconds{0}; }});
    std::vector<int> ran;
    // Handed in before the mailbox exists: it waits for it.
    module.PostToUi([&ran] { ran.push_back(1); });
    module.RegisterWindows(GetModuleHandleW(nullptr));
    const DWORD uiThread = GetCurrentThreadId();
    // The worker posts the calls numbered 2 to 40 from its own thread, and each checks that it
    // runs on the thread that pumps messages.
    std::thread worker([&module, &ran, uiThread] {
        for (int i = 2; i <= 40; ++i) {
            module.PostToUi([&ran, i, uiThread] {
                EXPECT_EQ(GetCurrentThreadId(), uiThread);
                ran.push_back(i);
            });
        }
    });
    // Joining first means all 40 calls are queued before PumpPosted, which must deliver them in
    // posting order, the early call 1 first, so ran reads 1 to 40.
    worker.join();
    PumpPosted();
    ASSERT_EQ(ran.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(ran[i], i + 1);
}
