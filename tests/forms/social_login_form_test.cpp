// The social login window as the login form asks for it, with its page on the
// scripted engine. Both lanes.
#include "tests/support/fake_browser_run.h"
#include "tests/forms/login_screen.h"

#include <gtest/gtest.h>

namespace {

// Built from the login screen's host constants so the tests follow the hosts LoginScreen uses;
// this is the page Open loads unless told otherwise.
const std::wstring kQqPage = std::wstring(L"http://") + kLoginHost + L"/qq?client_id=1042";
// Scheme and host only; tests append "/server/wan/" and a forward parameter.
const std::wstring kGameServer = std::wstring(L"http://") + kGameServerHost;

// The login screen with its page loaded and a social login window opened by the
// login form's request.
class SocialLogin : public ::testing::Test {
protected:
    // Settle lets the login page finish first. OpenSocial only asks for the window, and DeliverAll
    // runs the queued messages that create it, so SocialForm is checked after that.
    void Open(SocialLoginKind kind, const std::wstring& url = kQqPage) {
        screen.Settle();
        screen.Module().OpenSocial(url, kind);
        screen.DeliverAll();
        form = screen.Module().SocialForm();
        ASSERT_TRUE(form);
        ASSERT_TRUE(IsWindow(form->GetHwnd()));
        // Closed windows' engines stay in the list, so the engine is found by its host being this
        // form's view; m_engine keeps the last engine that matches.
        for (CScriptedEngine* engine : screen.web.Engines()) {
            if (engine->Host() == form->m_view.m_hWnd) m_engine = engine;
        }
        ASSERT_TRUE(m_engine);
    }
    CScriptedEngine* Engine() { return m_engine; }
    // The number of navigations the login page's engine has made; tests compare it before and
    // after to see whether a forward reached the login page.
    size_t LoginRequests() { return screen.LoginEngine()->Requests().size(); }

    LoginScreen screen;
    CFormQQLogin* form = nullptr;

private:
    CScriptedEngine* m_engine = nullptr;
};

// Screen coordinates; a zeroed rectangle if the call fails.
RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace

// The expected position assumes the work area starts at 0,0. For example, a 1920 by 1040 work area
// gives left (1920 - 880) / 2 = 520 and top (1040 - 420) / 2 = 310.
TEST_F(SocialLogin, OpensCentredOverTheLoginWindowWithThePage) {
    Open(SocialLoginKind::Portal);
    const HWND window = form->GetHwnd();
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT rect = WindowRect(window);
    EXPECT_EQ(rect.right - rect.left, 880);
    EXPECT_EQ(rect.bottom - rect.top, 420);
    EXPECT_EQ(rect.left, (work.right - 880) / 2);
    EXPECT_EQ(rect.top, (work.bottom - 420) / 2);
    EXPECT_TRUE(IsWindowVisible(window));
    // The default LoginScreen gives an owned window that is not topmost; the last test covers the
    // topmost case.
    EXPECT_EQ(GetWindow(window, GW_OWNER), screen.LoginWindow());
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(Engine()->Requests().back().url, kQqPage);
    EXPECT_TRUE(form->m_view.m_bBlockNewWindow);
    // The page fills the frame inside its borders and below the title picture.
    const RECT onScreen = WindowRect(form->m_view.m_hWnd);
    POINT corners[2] = {{onScreen.left, onScreen.top}, {onScreen.right, onScreen.bottom}};
    for (POINT& corner : corners) ScreenToClient(window, &corner);
    const RECT page{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(page.left, 3);
    EXPECT_EQ(page.top, 27);
    EXPECT_EQ(page.right, client.right - 3);
    EXPECT_EQ(page.bottom, client.bottom - 4);
    // The close button sits in the title row: 27 from the right edge, ending at y 27, level with
    // the page's top.
    EXPECT_EQ(form->m_btnClose.m_rcControl.left, client.right - 27);
    EXPECT_EQ(form->m_btnClose.m_rcControl.bottom, 27);
    EXPECT_EQ(form->m_frame.m_bottom.m_rcControl.top, client.bottom - 4);
}

// Opening a second window in the same test also covers replacing a social window that is already
// open. The title text follows the kind, and the colour is the same for both kinds.
TEST_F(SocialLogin, TheTitleFollowsTheMode) {
    const struct {
        SocialLoginKind kind;
        const wchar_t* title;
    } cases[] = {{SocialLoginKind::Portal, L"帐号安全登录"},
                 {SocialLoginKind::WeChatQr, L"微信扫码极速进入"}};
    for (const auto& c : cases) {
        Open(c.kind);
        std::wstring title;
        form->m_lblTitle.GetText(&title);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(form->m_lblTitle.m_clrText, static_cast<COLORREF>(0x0000FFFF));
    }
    // Each request made a new window; the earlier ones are gone.
    int shown = 0;
    // Engines of closed windows stay listed without a host, so counting hosts counts live pages.
    for (CScriptedEngine* engine : screen.web.Engines()) shown += engine->Host() != nullptr;
    EXPECT_EQ(shown, 2) << "the login page and the newest social page";
}

TEST_F(SocialLogin, TheGameServerPageHandsTheDecodedForwardToTheLoginPageAndCloses) {
    Open(SocialLoginKind::Portal);
    const size_t before = LoginRequests();
    const std::wstring end = kGameServer +
                             L"/server/wan/?from=qq&forward=http%3A%2F%2Fportal.test%2Fmrvl%2Fwd%2F"
                             L"servers.html%3Fwd_username%3Dqq_10086";
    Engine()->FollowLink(end);
    ASSERT_EQ(LoginRequests(), before + 1);
    EXPECT_EQ(screen.LoginEngine()->Requests().back().url,
              L"http://portal.test/mrvl/wd/servers.html?wd_username=qq_10086");
    const HWND window = form->GetHwnd();
    EXPECT_TRUE(IsWindow(window)) << "closed only after the page's event";
    screen.DeliverAll();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(screen.Module().UserName(), L"qq_10086") << "the login page read it";
    EXPECT_TRUE(IsWindow(screen.LoginWindow()));
}

// A javascript address, an empty value and a bad escape all decode to nothing. The login engine
// gets no request, yet reaching the game server page still closes the window.
TEST_F(SocialLogin, AForwardThatIsNoWebAddressIsDroppedAndTheWindowStillCloses) {
    for (const wchar_t* forward : {L"javascript%3Aalert(1)", L"", L"%zz"}) {
        Open(SocialLoginKind::Portal);
        const size_t before = LoginRequests();
        Engine()->FollowLink(kGameServer + L"/server/wan/?forward=" + forward);
        const HWND window = form->GetHwnd();
        screen.DeliverAll();
        EXPECT_EQ(LoginRequests(), before) << forward;
        EXPECT_FALSE(IsWindow(window)) << forward;
    }
}

// wd_returnlogin works on any host, here neither the login nor the game host. It closes the window
// without navigating the login page.
TEST_F(SocialLogin, ReturningToLoginClosesTheWindowAndLeavesTheLoginPage) {
    Open(SocialLoginKind::WeChatQr,
         std::wstring(L"http://") + kWeChatHost + L"/connect/qrconnect?appid=1");
    const size_t before = LoginRequests();
    Engine()->FollowLink(L"http://elsewhere.test/back?wd_returnlogin=1");
    const HWND window = form->GetHwnd();
    screen.DeliverAll();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(LoginRequests(), before);
}

// A pop-up from the social page goes to the browser set with UseBrandBrowser, and
// WaitForParameters yields the address it was given. The social window itself stays open.
TEST_F(SocialLogin, PopUpsOfTheLoginServiceOpenOutside) {
    screen.Module().UseBrandBrowser(FakeBrandBrowser());
    Open(SocialLoginKind::Portal);
    Engine()->OpenPopUp(L"http://help.test/qq-help.html");
    screen.DeliverAll();
    EXPECT_EQ(WaitForParameters(FakeBrandBrowser()), "http://help.test/qq-help.html");
    EXPECT_TRUE(IsWindow(form->GetHwnd()));
}

// Press and release are sent 5 pixels inside the button's top-left corner, in client coordinates
// as mouse messages carry them. Closing the social window leaves the login window alive.
TEST_F(SocialLogin, TheCloseButtonClosesIt) {
    Open(SocialLoginKind::Portal);
    const HWND window = form->GetHwnd();
    const RECT& r = form->m_btnClose.m_rcControl;
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(r.left + 5, r.top + 5));
    screen.DeliverAll();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(IsWindow(screen.LoginWindow()));
}

// Built as LoginScreen(true, 1), the screen makes the social form WS_EX_TOPMOST, unlike the
// fixture's default screen.
TEST(SocialLoginTopMost, StaysAboveEveryWindowWhenTheClientKeepsItsWindowsOnTop) {
    LoginScreen screen(true, 1);
    screen.Settle();
    screen.Module().OpenSocial(kQqPage, SocialLoginKind::Portal);
    screen.DeliverAll();
    ASSERT_TRUE(screen.Module().SocialForm());
    EXPECT_TRUE(GetWindowLongPtrW(screen.Module().SocialForm()->GetHwnd(), GWL_EXSTYLE) &
                WS_EX_TOPMOST);
}
