// The login form on the login screen as the application builds it, with its page on
// the scripted engine. Both lanes: the same source runs over port/ and over the
// system under wine64.
#include "forms/messages.h"
#include "app/data_folder.h"
#include "app/run_counter.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "tests/support/fake_browser_run.h"
#include "tests/forms/login_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An HRESULT that scripted pages are made to fail with; the tests only pass it to Fails and
// FrameError.
constexpr HRESULT kNotFound = static_cast<HRESULT>(0x800C0005u);
// Compared verbatim with the status label after a top-level load fails; kChecking is the text
// shown while a retry's reload runs.
constexpr wchar_t kNetworkError[] = L"检测到您的网络异常，点击这里重试！";
constexpr wchar_t kChecking[] = L"正在检测您的网络环境，请稍后...";

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Where a 1200 x 800 window is centred on the work area.
POINT Centred() {
    // With a 1920 x 1040 work area at the origin this gives (360, 120). With one only 1024 wide,
    // the x term is 0 + (1024 - 1200) / 2 = -88, and std::max brings it back to 0.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centred on the work area, but never with its top-left corner outside it.
    return POINT{std::max(work.left, work.left + (work.right - work.left - 1200) / 2),
                 std::max(work.top, work.top + (work.bottom - work.top - 800) / 2)};
}

// Maps a child's screen rectangle into its parent's client coordinates, so it can be compared with
// the form's layout numbers, such as the view's 516, 272.
RECT ChildRect(HWND child) {
    const RECT rect = WindowRect(child);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    for (POINT& corner : corners) ScreenToClient(GetParent(child), &corner);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// SendMessageW runs the window procedure before returning, so both the press and the release have
// been handled by the time Click returns.
void Click(HWND window, int x, int y) {
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Nanoseconds on std::chrono::steady_clock; the start-mark test places the printed value between
// two of these readings, so it passes only if the print uses the same clock.
long long MonotonicNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The start-up benchmark's switch, set for one test.
class StartMarkAsked {
public:
#ifdef _WIN32
    StartMarkAsked() {
        _putenv_s("TH_START_MARK", "1");
    }
    ~StartMarkAsked() {
        // An empty value makes _putenv_s remove the variable, as unsetenv does, so later tests run
        // without the switch.
        _putenv_s("TH_START_MARK", "");
    }
#else
    StartMarkAsked() {
        setenv("TH_START_MARK", "1", 1);
    }
    ~StartMarkAsked() {
        unsetenv("TH_START_MARK");
    }
#endif
};

std::wstring LabelText(CZuLabel& label) {
    std::wstring text;
    label.GetText(&text);
    return text;
}

}  // namespace

// Checks the screen right after construction, before any page event has played: window styles,
// colour key, owner, control layout and the parked view.
TEST(LoginForm, IsAColourKeyedToolWindowOverTheSkinWithItsButtonsAndAParkedPage) {
    LoginScreen screen;
    CFormLogin& login = screen.Login();
    const HWND window = screen.LoginWindow();
    ASSERT_TRUE(window);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    // Each mask is tested as a whole: all of popup, caption, sizing frame and maximise must be
    // absent, and both system menu and minimise must be present.
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
    EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX), WS_SYSMENU | WS_MINIMIZEBOX);
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    // A layered window with LWA_COLORKEY shows pixels of the key colour as see-through; the alpha
    // value is read but not checked.
    ASSERT_TRUE(GetLayeredWindowAttributes(window, &key, &alpha, &flags));
    EXPECT_EQ(key, RGB(255, 128, 255));
    EXPECT_EQ(flags & LWA_COLORKEY, static_cast<DWORD>(LWA_COLORKEY));
    // The skin owns the login form, so the form always stays above it in z-order.
    EXPECT_EQ(GetWindow(window, GW_OWNER), screen.BackWindow());

    // Rectangles are in form client coordinates; the mask covers the whole 1200 x 800 form, and
    // the six buttons lie in its upper right quarter.
    const struct {
        CZuBaseControl* control;
        RECT rect;
    } layout[] = {
        {&login.m_imgMask, {0, 0, 1200, 800}},
        {&login.m_btnClose, {1118, 184, 1161, 226}},
        {&login.m_btnMinimize, {1148, 227, 1190, 263}},
        {&login.m_btnHome, {613, 225, 733, 267}},
        {&login.m_btnForum, {734, 225, 869, 267}},
        {&login.m_btnService, {872, 225, 1007, 267}},
        {&login.m_btnPay, {1010, 225, 1134, 267}},
    };
    for (const auto& item : layout) {
        const RECT& r = item.control->m_rcControl;
        EXPECT_EQ(r.left, item.rect.left);
        EXPECT_EQ(r.top, item.rect.top);
        EXPECT_EQ(r.right, item.rect.right);
        EXPECT_EQ(r.bottom, item.rect.bottom);
        // The mask is compared with itself, so only the buttons are held to the hand cursor.
        EXPECT_EQ(item.control->m_hCursor, item.control == &login.m_imgMask
                                               ? item.control->m_hCursor
                                               : LoadCursorW(nullptr, IDC_HAND));
    }
    EXPECT_FALSE(login.m_imgMask.m_bBlend);
    EXPECT_EQ(login.m_imgMask.m_nSliceLeft, 5);
    EXPECT_EQ(login.m_imgMask.m_nSliceBottom, 5);
    EXPECT_EQ(LabelText(login.m_lblStatus), L"");

    // The page loads out of sight while the windows wait off screen.
    const RECT parked = ChildRect(login.m_view.m_hWnd);
    // Left at -1000 with zero width: the view stays out of sight until the first page completes,
    // after which the next test finds it at 516.
    EXPECT_EQ(parked.left, -1000);
    EXPECT_EQ(parked.right - parked.left, 0);
    EXPECT_TRUE(login.m_view.m_bBlockNewWindow);
    CScriptedEngine* engine = screen.LoginEngine();
    ASSERT_TRUE(engine);
    // Building the form has already requested the login page, as a plain request with no post
    // data.
    ASSERT_FALSE(engine->Requests().empty());
    EXPECT_EQ(engine->Requests().back().url, screen.LoginUrl());
    EXPECT_EQ(engine->Requests().back().postData, "");
    // The form itself waits at x = -2000; once the first page completes, the next test finds it
    // centred.
    EXPECT_EQ(WindowRect(window).left, -2000);
}

TEST(LoginForm, TheFirstLoadedPageCentresTheScreenAndShowsThePage) {
    LoginScreen screen;
    // Settle plays the pending page events, so the first load completes and the form is moved and
    // shown.
    screen.Settle();
    const HWND login = screen.LoginWindow();
    const POINT centre = Centred();
    EXPECT_TRUE(IsWindowVisible(login));
    EXPECT_EQ(WindowRect(login).left, centre.x);
    EXPECT_EQ(WindowRect(login).top, centre.y);
    const LONG_PTR exStyle = GetWindowLongPtrW(login, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    // A tool window without the app-window bit stays off the taskbar; the skin below carries
    // WS_EX_APPWINDOW instead.
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_TOPMOST);
    // The skin is the application window, behind the front window.
    const HWND back = screen.BackWindow();
    EXPECT_TRUE(IsWindowVisible(back));
    EXPECT_TRUE(GetWindowLongPtrW(back, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(WindowRect(back).left, centre.x);
    EXPECT_EQ(WindowRect(back).top, centre.y);
    const RECT page = ChildRect(screen.Login().m_view.m_hWnd);
    // The view leaves its -1000 parking spot for its place in the form: a 624 x 396 area starting
    // at (516, 272).
    EXPECT_EQ(page.left, 516);
    EXPECT_EQ(page.top, 272);
    EXPECT_EQ(page.right - page.left, 624);
    EXPECT_EQ(page.bottom - page.top, 396);
    // Completing the first page writes the activation count; the default 0 would mean it was never
    // written.
    EXPECT_EQ(IniReadInt(SECTION_COMMON, KEY_ACTIVECOUNT, 0), 1) << "activation marked";
    EXPECT_TRUE(screen.TakeRequests().empty());
}

TEST(LoginForm, TopMostKeepsTheLoginScreenAboveOtherWindows) {
    // The second argument is written as the TopMost setting before the screen is built, and both
    // windows take WS_EX_TOPMOST from it.
    LoginScreen screen(true, 1);
    screen.Settle();
    EXPECT_TRUE(GetWindowLongPtrW(screen.LoginWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(GetWindowLongPtrW(screen.BackWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST(LoginForm, NavigationDecisions) {
    const std::wstring portal = std::wstring(L"http://") + kPortalHost;
    const std::wstring wx = std::wstring(L"http://") + kWeChatHost;
    // Requested compares social kinds only for non-game requests, so enter matches any game
    // request whatever its kind.
    const Requested enter{true, SocialLoginKind::Portal};
    const Requested weChat{false, SocialLoginKind::WeChatQr};
    // Every case starts from user "before" and server "S9". The user name keeps what follows it,
    // "&x=1" included, and wd_entergame=1 without wd_server clears the server. Only the host
    // counts: a portal redirect that names the wx host in its query posts nothing, and a
    // 100000-character padding still enters the game.
    const struct {
        std::wstring url;
        const wchar_t* userName;  // after a user "before" and server "S9"
        const wchar_t* serverId;
        bool cancelled;
        std::vector<Requested> posted;
    } cases[] = {
        {portal + L"/mrvl/wd/servers.html?wd_username=abc", L"abc", L"S9", false, {}},
        {portal + L"/s?wd_username=abc&x=1", L"abc&x=1", L"S9", false, {}},
        {portal + L"/play?wd_entergame=1&wd_server=S12", L"before", L"S12", true, {enter}},
        {portal + L"/play?wd_entergame=1", L"before", L"", true, {enter}},
        {portal + L"/play?wd_entergame=1&wd_server=S3&wd_username=bob",
         L"bob",
         L"S3",
         true,
         {enter}},
        {wx + L"/connect/qrconnect?appid=1", L"before", L"S9", false, {weChat}},
        {wx + L"/connect/qrconnect?wd_entergame=1&wd_server=S5",
         L"before",
         L"S5",
         true,
         {enter, weChat}},
        {portal + L"/r?to=" + wx + L"/connect/qrconnect", L"before", L"S9", false, {}},
        {portal + L"/play?wd_entergame=1&pad=" + std::wstring(100000, L'x'),
         L"before",
         L"",
         true,
         {enter}},
        {portal + L"/news.html", L"before", L"S9", false, {}},
    };
    LoginScreen screen;
    screen.Settle();
    CGlobalModule& module = screen.Module();
    CScriptedEngine* engine = screen.LoginEngine();
    ASSERT_TRUE(engine);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 80));
        // Resets the module's user and server and the form's stored addresses, so each case is
        // checked from the same state.
        module.SetUserName(L"before");
        module.SetServerId(L"S9");
        screen.Login().m_strGameUrl.clear();
        screen.Login().m_strSocialUrl.clear();
        // Cancellation shows as growth of the engine's cancelled list, which keeps the entries of
        // earlier cases.
        const size_t cancelledBefore = engine->Cancelled().size();
        engine->FollowLink(c.url);
        screen.Settle();
        EXPECT_EQ(screen.Login().m_strLastUrl, c.url);
        EXPECT_EQ(module.UserName(), c.userName);
        EXPECT_EQ(module.ServerId(), c.serverId);
        EXPECT_EQ(engine->Cancelled().size() > cancelledBefore, c.cancelled);
        EXPECT_EQ(screen.TakeRequests(), c.posted);
        // Only entering the game stores the game address, and only a wx request stores the social
        // one; the case that does both stores the same address in each.
        const bool enters = !c.posted.empty() && c.posted.front() == enter;
        EXPECT_EQ(screen.Login().GetGameUrl(), enters ? c.url : L"");
        const bool social = !c.posted.empty() && c.posted.back() == weChat;
        EXPECT_EQ(screen.Login().GetSocialUrl(), social ? c.url : L"");
    }
}

TEST(LoginForm, QqAndWeiboPopUpsAskForTheSocialWindowOthersOpenOutside) {
    LoginScreen screen;
    screen.Module().UseBrandBrowser(FakeBrandBrowser());
    screen.Settle();
    CScriptedEngine* engine = screen.LoginEngine();
    ASSERT_TRUE(engine);
    const std::wstring passport = std::wstring(L"http://") + kLoginHost;
    const struct {
        std::wstring url;
        bool social;
    } cases[] = {
        {passport + L"/qq?client_id=1042&from=mrvl", true},
        {passport + L"/weibo?client_id=1042", true},
        {std::wstring(L"http://") + kPortalHost + L"/mrvl.html?frm=news", false},
        {L"http://elsewhere.test/?next=//" + std::wstring(kLoginHost) + L"/qq?x", false},
        {std::wstring(L"http://") + kPortalHost + L"/files/setup.exe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        screen.Login().m_strSocialUrl.clear();
        // The setup file is reached by following a link; the other addresses arrive as pop-ups.
        if (c.url.find(L".exe") != std::wstring::npos) {
            engine->FollowLink(c.url);
        } else {
            engine->OpenPopUp(c.url);
        }
        screen.Settle();
        const std::vector<Requested> posted = screen.TakeRequests();
        if (c.social) {
            // Login-host pop-ups ask for a social window of kind Portal and store their address;
            // they are not opened outside.
            EXPECT_EQ(posted, (std::vector<Requested>{{false, SocialLoginKind::Portal}}));
            EXPECT_EQ(screen.Login().GetSocialUrl(), c.url);
            EXPECT_NE(screen.Module().GetOutsideUrl(), c.url);
        } else {
            EXPECT_TRUE(posted.empty());
            EXPECT_EQ(screen.Module().GetOutsideUrl(), c.url);
            // Each wchar_t is copied to a char, which keeps these ASCII addresses intact.
            std::string expected(c.url.begin(), c.url.end());
            EXPECT_EQ(WaitForParameters(FakeBrandBrowser()), expected);
        }
        EXPECT_TRUE(engine->OpenedWindows().empty());
    }
}

// A page decides how long the address that fails is; the settings file keeps
// only its first 2 KiB.
TEST(LoginForm, AFailedAddressIsRecordedNoLongerThanItsCap) {
    // Not built yet, so pages can be scripted before the form's first request.
    LoginScreen screen(false);
    const std::wstring padding(100 * 1024, L'x');
    const std::wstring longUrl = screen.LoginUrl() + L"&pad=" + padding;
    screen.web.Page(longUrl).Fails(kNotFound);
    // The login page itself loads; only the long address followed below fails.
    screen.Build();
    screen.Settle();
    screen.LoginEngine()->FollowLink(longUrl);
    screen.Settle();
    // Read whole: the client's own reads stop at a path's length.
    std::vector<wchar_t> recorded(8 * 1024);
    GetPrivateProfileStringW(SECTION_ERROR, KEY_ERRORURL, L"", recorded.data(),
                             static_cast<DWORD>(recorded.size()), GetSettingsPath().c_str());
    // The record holds the address's first 2048 characters; the 8 K buffer is large enough to show
    // anything past that cap.
    EXPECT_EQ(std::wstring(recorded.data()), longUrl.substr(0, 2048));
    EXPECT_EQ(LabelText(screen.Login().m_lblStatus), kNetworkError);
}

TEST(LoginForm, AFailedPageShowsTheRetryTextAndRecordsTheAddress) {
    LoginScreen screen(false);
    screen.web.Page(screen.LoginUrl()).Fails(kNotFound);
    screen.Build();
    screen.Settle();
    CFormLogin& login = screen.Login();
    const HWND window = screen.LoginWindow();
    EXPECT_EQ(IniReadString(SECTION_ERROR, KEY_ERRORURL, L""), screen.LoginUrl());
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(WindowRect(window).left, Centred().x);
    // On failure the form is centred and shown, but its view stays parked at -1000.
    EXPECT_EQ(ChildRect(login.m_view.m_hWnd).left, -1000);
    EXPECT_EQ(LabelText(login.m_lblStatus), kNetworkError);
    EXPECT_EQ(login.m_lblStatus.m_hCursor, LoadCursorW(nullptr, IDC_HAND));
    EXPECT_EQ(login.m_lblStatus.m_clrText, static_cast<COLORREF>(0x0000FFFF));
    EXPECT_FALSE(login.m_bRetried);

    // The user moved the window: a retry that fails again leaves it there.
    SetWindowPos(window, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CScriptedEngine* engine = screen.LoginEngine();
    const size_t requests = engine->Requests().size();
    // Five pixels inside the status label's top-left corner, in form client coordinates.
    const POINT onLabel{login.m_lblStatus.m_rcControl.left + 5,
                        login.m_lblStatus.m_rcControl.top + 5};
    Click(window, onLabel.x, onLabel.y);
    EXPECT_TRUE(login.m_bRetried);
    // A retry click reloads the login page once, switches the label to the checking text and drops
    // the hand cursor.
    ASSERT_EQ(engine->Requests().size(), requests + 1);
    EXPECT_EQ(engine->Requests().back().url, screen.LoginUrl());
    EXPECT_EQ(LabelText(login.m_lblStatus), kChecking);
    EXPECT_EQ(login.m_lblStatus.m_hCursor, LoadCursorW(nullptr, IDC_ARROW));
    // A click while the check runs does nothing.
    Click(window, onLabel.x, onLabel.y);
    EXPECT_EQ(engine->Requests().size(), requests + 1);
    screen.Settle();
    // The failed retry keeps the user's placement instead of re-centring, and the retry text comes
    // back.
    EXPECT_EQ(WindowRect(window).left, 40);
    EXPECT_EQ(WindowRect(window).top, 30);
    EXPECT_EQ(LabelText(login.m_lblStatus), kNetworkError);

    // The page comes back: shown in place, the retry text gone.
    screen.web.Page(screen.LoginUrl()) = ScriptedPage();
    Click(window, onLabel.x, onLabel.y);
    screen.Settle();
    EXPECT_EQ(WindowRect(window).left, 40);
    // The view moves from -1000 to 516 while the window stays at 40, 30.
    EXPECT_EQ(ChildRect(login.m_view.m_hWnd).left, 516);
    EXPECT_EQ(LabelText(login.m_lblStatus), L"");
}

TEST(LoginForm, OnlyTheTopLevelPageFailingCountsAsANetworkError) {
    LoginScreen screen(false);
    // Only a frame inside the login page fails; the page itself completes.
    screen.web.Page(screen.LoginUrl()).FrameError(L"http://ads.test/banner.html", kNotFound);
    screen.Build();
    screen.Settle();
    // The "none" default comes back, so no error address was written at all.
    EXPECT_EQ(IniReadString(SECTION_ERROR, KEY_ERRORURL, L"none"), L"none");
    EXPECT_EQ(LabelText(screen.Login().m_lblStatus), L"");
    EXPECT_EQ(ChildRect(screen.Login().m_view.m_hWnd).left, 516);
}

TEST(LoginForm, AfterTheGameTheLoginPageReloadsWithoutMovingOrReporting) {
    LoginScreen screen;
    screen.Settle();
    const HWND window = screen.LoginWindow();
    SetWindowPos(window, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CScriptedEngine* engine = screen.LoginEngine();
    const size_t requests = engine->Requests().size();
    // The page is made to fail before the return, so the reload started by ReturnFromGame fails
    // too.
    screen.web.Page(screen.LoginUrl()).Fails(kNotFound);
    screen.Login().ReturnFromGame();
    EXPECT_TRUE(screen.Login().m_bBackFromGame);
    // ReturnFromGame starts the reload at once, before any page event has played.
    ASSERT_EQ(engine->Requests().size(), requests + 1);
    EXPECT_EQ(engine->Requests().back().url, screen.LoginUrl());
    screen.Settle();
    // Even though the reload failed, a return from the game records nothing, shows no retry text
    // and leaves the window where it was.
    EXPECT_EQ(IniReadString(SECTION_ERROR, KEY_ERRORURL, L"none"), L"none");
    EXPECT_EQ(LabelText(screen.Login().m_lblStatus), L"");
    EXPECT_EQ(WindowRect(window).left, 40);
}

TEST(LoginForm, AMeasuredStartPrintsTheFirstCompletedLoginPageOnceWithTheMonotonicClock) {
    // Read before the switch is set and the screen is built; after is read only once the scope has
    // destroyed both, so a valid print falls between the two.
    const long long before = MonotonicNow();
    std::string printed;
    {
        const StartMarkAsked asked;
        testing::internal::CaptureStdout();
        LoginScreen screen;
        screen.Settle();
        // The page of a return from the game completes again: no second line.
        screen.Login().ReturnFromGame();
        screen.Settle();
        printed = testing::internal::GetCapturedStdout();
    }
    const long long after = MonotonicNow();
    std::istringstream lines(printed);
    std::string word;
    long long at = 0;
    ASSERT_TRUE(lines >> word >> at) << printed;
    EXPECT_EQ(word, "document-complete");
    EXPECT_GE(at, before);
    EXPECT_LE(at, after);
    // A second read must fail: nothing may follow the first line.
    EXPECT_FALSE(lines >> word) << "only one line: " << printed;
}

TEST(LoginForm, ThePageGetsItsEditingKeysFirst) {
    LoginScreen screen;
    screen.Settle();
    CScriptedEngine* engine = screen.LoginEngine();
    const HWND view = screen.Login().m_view.m_hWnd;
    const struct {
        UINT message;
        WPARAM key;
        bool offered;
    } cases[] = {
        {WM_KEYDOWN, VK_TAB, true},    {WM_KEYDOWN, VK_RETURN, true}, {WM_KEYDOWN, VK_DELETE, true},
        {WM_KEYUP, 'A', true},         {WM_KEYUP, VK_ESCAPE, true},   {WM_KEYDOWN, 'A', false},
        {WM_CHAR, 'a', false},         {WM_KEYDOWN, 'C', false},  // no Control held
        {WM_SYSKEYDOWN, VK_TAB, true}, {WM_KEYDOWN, VK_F5, false},
    };
    // Offered to the page: key-downs of Tab, Enter and Delete, every key-up, and the system
    // key-down of Tab. Not offered: other key-downs, WM_CHAR, and C without Control held.
    for (const auto& c : cases) {
        const size_t before = engine->Accelerators().size();
        MSG msg{view, c.message, c.key, 0, 0, {0, 0}};
        // The form reports false in every case; growth of the engine's accelerator list shows
        // whether the message was offered to the page.
        EXPECT_FALSE(screen.Login().PreTranslateMessage(&msg));
        EXPECT_EQ(engine->Accelerators().size() > before, c.offered)
            << "message " << c.message << " key " << c.key;
    }
}

TEST(LoginForm, APressOnTheFormBringsTheSkinUnderIt) {
    LoginScreen screen;
    screen.Settle();
    const HWND window = screen.LoginWindow();
    // Only the login form is moved, so the skin is left at its old place.
    SetWindowPos(window, nullptr, 70, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    MSG press{window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0, {0, 0}};
    EXPECT_FALSE(screen.Login().PreTranslateMessage(&press));
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // The press realigns the skin's top-left corner with the form's client origin in screen
    // coordinates.
    EXPECT_EQ(WindowRect(screen.BackWindow()).left, origin.x);
    EXPECT_EQ(WindowRect(screen.BackWindow()).top, origin.y);
}

TEST(LoginForm, ThePortalButtonsOpenTheirPagesOutside) {
    LoginScreen screen;
    screen.Module().UseBrandBrowser(FakeBrandBrowser());
    screen.Settle();
    // Set before the clicks because the pay page's address carries them as sid and uid.
    screen.Module().SetServerId(L"S12");
    screen.Module().SetUserName(L"bob");
    const std::string portal = "http://portal.test";
    const struct {
        CZuButton* button;
        std::string page;
    } cases[] = {
        {&screen.Login().m_btnService, portal + "/kefu.html?gid=1042"},
        {&screen.Login().m_btnHome, portal + "/mrvl.html?frm=tpkv-wd&referer=tpkv"},
        {&screen.Login().m_btnForum, portal + "/bbs.html?gid=1042"},
        {&screen.Login().m_btnPay, portal + "/pay.html?gid=1042&sid=S12&uid=bob"},
    };
    for (const auto& c : cases) {
        const RECT& r = c.button->m_rcControl;
        Click(screen.LoginWindow(), r.left + 3, r.top + 3);
        EXPECT_EQ(WaitForParameters(FakeBrandBrowser()), c.page);
    }
}

TEST(LoginForm, TheMinimiseButtonMinimisesTheSkinWithTheFormItOwns) {
    LoginScreen screen;
    screen.Settle();
    const RECT& r = screen.Login().m_btnMinimize.m_rcControl;
    Click(screen.LoginWindow(), r.left + 3, r.top + 3);
    // The minimise's effect is checked only after every queued message has been delivered.
    screen.DeliverAll();
    EXPECT_TRUE(IsIconic(screen.BackWindow()));
    EXPECT_TRUE(IsWindow(screen.LoginWindow()));
}
