// The game form on the headless desktop with the scripted engine: its size and
// title bar, the maximise toggle, the title, closing, the settings menu, the cache
// cleaning and the release of what it drew with.
#include "forms/messages.h"
#include "forms/autostart.h"
#include "tests/support/scripted_engine.h"
#include "tests/support/scripted_web.h"
#include "forms/form_game.h"
#include "port/gdi/surface.h"
#include "tests/forms/game_host.h"
#include "tests/support/fake_form_host.h"

#include <port/test/headless.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::wstring kGameUrl = L"http://127.0.0.3:8080/game.html?wd_entergame=1&wd_server=7";
// The work area that every test starts from and that TearDown restores after tests that change it.
constexpr RECT kWorkArea{0, 0, 1920, 1040};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Formats a rectangle as "left,top,right,bottom" for failure messages.
std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

RECT WindowRect(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

// Takes the midpoint of the control's client rectangle in screen coordinates. For the maximised
// close button {1892, 1, 1920, 28} that is (1906, 14) before ClientToScreen.
POINT Centre(const CZuBaseControl& control, HWND hwnd) {
    POINT p{(control.m_rcControl.left + control.m_rcControl.right) / 2,
            (control.m_rcControl.top + control.m_rcControl.bottom) / 2};
    ClientToScreen(hwnd, &p);
    return p;
}

class GameForm : public ::testing::Test {
protected:
    // Recorded boxes and menus are cleared and autostart is turned off before the form exists. The
    // GDI count is taken before construction, so ReleasesItsGdiObjectsWithItsWindow measures only
    // the form. The window count is taken after the first load, so pop-up tests compare against an
    // open game.
    void SetUp() override {
        port::test::ClearMessageBoxes();
        port::test::ClearMenus();
        SetAutostart(false, L"");
        gdiBefore = port::test::LiveGdiObjects();
        form = std::make_unique<CFormGame>(host);
        ASSERT_TRUE(OpenGame(form.get(), kGameUrl));
        hwnd = form->GetHwnd();
        web.RunPending();
        port::test::PumpMessages();
        // The game form must have created exactly one engine. Its pointer is kept for scripting
        // the page.
        ASSERT_EQ(web.Engines().size(), 1u);
        engine = web.Engines().front();
        windowsBefore = port::test::ListWindows().size();
    }
    // Some tests close the window themselves, so it is destroyed only if it still exists. Messages
    // are pumped before the form is freed, and the work area is restored for tests that moved it.
    void TearDown() override {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        port::test::PumpMessages();
        form.reset();
        SetAutostart(false, L"");
        port::test::ClearMessageBoxes();
        port::test::ClearMenus();
        port::test::SetWorkArea(kWorkArea);
    }
    void Click(const CZuBaseControl& control) {
        const POINT at = Centre(control, hwnd);
        port::test::Click(at.x, at.y);
        port::test::PumpMessages();
    }
    // Waits on the queue (no clock involved) until the cleaning thread reported.
    void WaitForCleaning() {
        MSG msg;
        while (form->m_hCleanThread != nullptr && GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    CScriptedWeb web;
    FakeFormHost host;
    // Declared after host, so the form is destroyed before the FakeFormHost it was constructed
    // with.
    std::unique_ptr<CFormGame> form;
    HWND hwnd = nullptr;
    CScriptedEngine* engine = nullptr;
    std::size_t gdiBefore = 0;
    std::size_t windowsBefore = 0;
};

// The form sizes itself to the work area, so the system's maximized state stays false while
// m_bMaximized is true. The style has no caption, frame or maximize box but keeps the system menu
// and minimize box.
TEST_F(GameForm, FillsTheWorkAreaAsACaptionlessWindowLoadingTheGame) {
    port::driver::WindowInfo info;
    ASSERT_TRUE(port::test::GetWindowInfo(hwnd, &info));
    EXPECT_TRUE(info.visible);
    EXPECT_FALSE(info.maximized);  // filled by the form itself, never by the system
    EXPECT_TRUE(SameRect(info.rect, kWorkArea)) << Text(info.rect);
    EXPECT_EQ(info.className, L"TovraHavlen");
    EXPECT_EQ(info.style & (WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
    EXPECT_EQ(info.style & (WS_SYSMENU | WS_MINIMIZEBOX),
              static_cast<DWORD>(WS_SYSMENU | WS_MINIMIZEBOX));
    EXPECT_TRUE(form->m_bMaximized);
    ASSERT_FALSE(engine->Requests().empty());
    EXPECT_EQ(engine->Requests().back().url, kGameUrl);
    // Below the 27-pixel title bar the view takes the whole client area.
    EXPECT_TRUE(SameRect(engine->Rect(), RECT{0, 0, 1920, 1013})) << Text(engine->Rect());
    EXPECT_EQ(GetParent(engine->Host()), hwnd);
    EXPECT_TRUE(SameRect(WindowRect(engine->Host()), RECT{0, 27, 1920, 1040}));
}

// The buttons are packed leftward from the right edge: close is 28 wide and ends at 1920, then
// come maximize, minimize and tray. The smaller buttons are 38 wide with 5-pixel gaps from
// settings at 1752 down to pay at 1580. Every control except the title image and the logo shows
// the hand cursor.
TEST_F(GameForm, TitleBarControlsSitAtTheirRectangles) {
    const struct {
        const CZuBaseControl* control;
        RECT rect;
    } cases[] = {
        {&form->m_imgTitle, {0, 0, 1920, 27}},       {&form->m_btnClose, {1892, 1, 1920, 28}},
        {&form->m_btnMaximize, {1865, 1, 1892, 28}}, {&form->m_btnMinimize, {1837, 1, 1865, 28}},
        {&form->m_btnTray, {1810, 1, 1837, 28}},     {&form->m_btnSettings, {1752, 5, 1790, 23}},
        {&form->m_btnService, {1709, 5, 1747, 23}},  {&form->m_btnForum, {1666, 5, 1704, 23}},
        {&form->m_btnHome, {1623, 5, 1661, 23}},     {&form->m_btnPay, {1580, 5, 1618, 23}},
        {&form->m_imgLogo, {5, 2, 30, 25}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(SameRect(c.control->m_rcControl, c.rect)) << Text(c.control->m_rcControl);
        EXPECT_EQ(c.control->m_hCursor == LoadCursorW(nullptr, IDC_HAND),
                  c.control != &form->m_imgTitle && c.control != &form->m_imgLogo);
    }
    EXPECT_EQ(form->m_lblTitle.m_rcControl.left, 40);
    EXPECT_EQ(form->m_lblTitle.m_rcControl.top, 5);
    EXPECT_EQ(form->m_lblTitle.m_rcControl.bottom, 25);
    EXPECT_EQ(form->m_lblTitle.m_strText, L"Morvale");
    EXPECT_EQ(form->m_lblTitle.m_clrText, RGB(255, 255, 0));
}

// The first click shows the button checked and restores 1250 x 700 centred; the
// second shows it unchecked and fills the work area again.
TEST_F(GameForm, MaximiseButtonTogglesBetweenTheWorkAreaAndTheCentredSize) {
    // The restored size is centred in the work area: (1920 - 1250) / 2 = 335 and (1040 - 700) / 2
    // = 170, giving {335, 170, 1585, 870}. The close button moves to 1250 - 28 = 1222, and the
    // view's host starts 27 rows lower at 197.
    Click(form->m_btnMaximize);
    EXPECT_TRUE(form->m_btnMaximize.m_bChecked);
    EXPECT_FALSE(form->m_bMaximized);
    EXPECT_TRUE(SameRect(WindowRect(hwnd), RECT{335, 170, 1585, 870})) << Text(WindowRect(hwnd));
    EXPECT_TRUE(SameRect(form->m_btnClose.m_rcControl, RECT{1222, 1, 1250, 28}));
    EXPECT_TRUE(SameRect(WindowRect(engine->Host()), RECT{335, 197, 1585, 870}));
    Click(form->m_btnMaximize);
    EXPECT_FALSE(form->m_btnMaximize.m_bChecked);
    EXPECT_TRUE(form->m_bMaximized);
    EXPECT_TRUE(SameRect(WindowRect(hwnd), kWorkArea));
}

TEST_F(GameForm, MinimiseButtonMinimisesTheWindow) {
    Click(form->m_btnMinimize);
    EXPECT_TRUE(IsIconic(hwnd));
    EXPECT_TRUE(IsWindow(hwnd));
}

// With the taskbar at the top or the left the window keeps out of it.
TEST_F(GameForm, KeepsClearOfATaskbarAtTheTopOrLeft) {
    // The centring is offset by the work area's origin. With the taskbar on top, (1040 - 700) / 2
    // + 40 = 210. With it on the left, (1860 - 1250) / 2 + 60 = 365 and (1080 - 700) / 2 = 190.
    const struct {
        RECT work;
        RECT restored;
    } cases[] = {
        {{0, 40, 1920, 1080}, {335, 210, 1585, 910}},
        {{60, 0, 1920, 1080}, {365, 190, 1615, 890}},
    };
    for (const auto& c : cases) {
        port::test::SetWorkArea(c.work);
        ASSERT_TRUE(form->Maximize());
        EXPECT_TRUE(SameRect(WindowRect(hwnd), c.work)) << Text(WindowRect(hwnd));
        ASSERT_TRUE(form->RestoreSize());
        EXPECT_TRUE(SameRect(WindowRect(hwnd), c.restored)) << Text(WindowRect(hwnd));
    }
}

// A drag on the title bar of the maximised window must leave it at the work area.
TEST_F(GameForm, TitleDragsOnlyARestoredWindowAndDoubleClickToggles) {
    const POINT title{900, 12};
    port::test::MouseDown(title.x, title.y);
    port::test::PumpMessages();
    port::test::MouseMove(title.x + 100, title.y + 50);
    port::test::MouseUp(title.x + 100, title.y + 50);
    port::test::PumpMessages();
    EXPECT_TRUE(SameRect(WindowRect(hwnd), kWorkArea)) << Text(WindowRect(hwnd));

    port::test::DoubleClick(title.x, title.y);
    port::test::PumpMessages();
    EXPECT_FALSE(form->m_bMaximized);
    const RECT restored = WindowRect(hwnd);
    EXPECT_TRUE(SameRect(restored, RECT{335, 170, 1585, 870})) << Text(restored);

    // (500, 180) is 10 rows into the restored window's title bar. A drag of +100, +50 moves {335,
    // 170} to {435, 220}.
    port::test::MouseDown(500, 180);
    port::test::PumpMessages();
    port::test::MouseMove(600, 230);
    port::test::MouseUp(600, 230);
    port::test::PumpMessages();
    EXPECT_TRUE(SameRect(WindowRect(hwnd), RECT{435, 220, 1685, 920})) << Text(WindowRect(hwnd));

    port::test::DoubleClick(600, 230);
    port::test::PumpMessages();
    EXPECT_TRUE(form->m_bMaximized);
    EXPECT_TRUE(SameRect(WindowRect(hwnd), kWorkArea));
}

// Each title gets its own page, whose URL is distinguished by the title's length, so every loop
// pass is a fresh navigation. The label keeps the full text, but its width stays within 1 to 300
// pixels and ends left of the pay button at 1580.
TEST_F(GameForm, PageTitleIsShownCutAtThreeHundredPixels) {
    const std::wstring shortTitle = L"墨瓦尔 - 第7服";
    const std::wstring longTitle(80, L'墨');
    for (const std::wstring& title : {shortTitle, longTitle}) {
        web.Page(kGameUrl + L"&t=" + std::to_wstring(title.size())).Title(title);
        engine->FollowLink(kGameUrl + L"&t=" + std::to_wstring(title.size()));
        web.RunPending();
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        port::test::PumpMessages();
        EXPECT_EQ(form->m_lblTitle.m_strText, title);
        const LONG width = form->m_lblTitle.m_rcControl.right - form->m_lblTitle.m_rcControl.left;
        EXPECT_GT(width, 0);
        EXPECT_LE(width, 300);
        EXPECT_LT(form->m_lblTitle.m_rcControl.right, form->m_btnPay.m_rcControl.left);
    }
}

// The first click is answered No and the window stays. The second is answered Yes and destroys it.
// Both clicks show the same box, owned by the form, with No as the default button.
TEST_F(GameForm, CloseButtonAsksAndClosesOnlyOnYes) {
    port::test::ScriptMessageBoxAnswer(IDNO);
    Click(form->m_btnClose);
    EXPECT_TRUE(IsWindow(hwnd));
    port::test::ScriptMessageBoxAnswer(IDYES);
    Click(form->m_btnClose);
    EXPECT_FALSE(IsWindow(hwnd));
    const auto boxes = port::test::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"正在游戏中，确认退出？");
    EXPECT_EQ(boxes[0].caption, L"提示");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));
    EXPECT_EQ(boxes[0].owner, hwnd);
}

// The page's return to the login ends the form after the view's event returned.
TEST_F(GameForm, ReturnToLoginClosesOnceTheEventIsOver) {
    // Twice, before the first close is done: the second close finds nothing to do.
    for (int i = 0; i < 2; ++i) {
        // The link is followed twice with no pump in between. The window is still alive after each
        // call, and the return page is not cancelled. The close happens only when queued messages
        // are pumped.
        engine->FollowLink(L"http://127.0.0.3:8080/back.html?wd_returnlogin=1");
        EXPECT_TRUE(IsWindow(hwnd));
    }
    EXPECT_TRUE(engine->Cancelled().empty());
    port::test::PumpMessages();
    EXPECT_FALSE(IsWindow(hwnd));
}

// The game's pop-ups never become browser windows of their own.
TEST_F(GameForm, PopUpOfTheGamePageOpensNoWindow) {
    engine->OpenPopUp(L"http://127.0.0.3:8080/notice.html");
    web.RunPending();
    port::test::PumpMessages();
    EXPECT_TRUE(engine->OpenedWindows().empty());
    EXPECT_TRUE(IsWindow(hwnd));
    // No new top-level window exists compared with the count taken after SetUp.
    EXPECT_EQ(port::test::ListWindows().size(), windowsBefore);
}

// The title bar's portal buttons and the game's pop-ups go to a browser outside.
TEST_F(GameForm, PortalButtonsAndPopUpsOpenTheirPagesOutside) {
    const struct {
        const CZuButton* button;
        const wchar_t* page;
    } cases[] = {
        {&form->m_btnHome, L"http://portal.test/site"},
        {&form->m_btnService, L"http://portal.test/service"},
        {&form->m_btnForum, L"http://portal.test/forum"},
        {&form->m_btnPay, L"http://portal.test/topup"},
    };
    // Each click hands exactly one page, its portal address, to the host's outside opener.
    for (const auto& c : cases) {
        host.openedOutside.clear();
        Click(*c.button);
        EXPECT_EQ(host.openedOutside, std::vector<std::wstring>{c.page});
    }
    host.openedOutside.clear();
    engine->OpenPopUp(L"http://127.0.0.3:8080/notice.html");
    web.RunPending();
    port::test::PumpMessages();
    EXPECT_EQ(host.openedOutside, std::vector<std::wstring>{L"http://127.0.0.3:8080/notice.html"});
}

// The menu is shown twice, first with autostart off and then on. Both are anchored at the settings
// button's bottom-left corner (1752, 23), with three items, and only the second has the
// start-with-Windows item checked.
TEST_F(GameForm, SettingsMenuShowsBelowItsButtonWithTheAutostartMark) {
    for (const bool on : {false, true}) {
        SetAutostart(on, L"Z:\\opt\\TovraHavlen.exe");
        Click(form->m_btnSettings);
    }
    const auto menus = port::test::MenusShown();
    ASSERT_EQ(menus.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(menus[i].owner, hwnd);
        EXPECT_EQ(menus[i].at.x, 1752);
        EXPECT_EQ(menus[i].at.y, 23);
        EXPECT_EQ(menus[i].flags, static_cast<UINT>(TPM_RETURNCMD | TPM_RIGHTBUTTON));
        ASSERT_EQ(menus[i].items.size(), 3u);
        EXPECT_EQ(menus[i].items[0].text, L"刷新");
        EXPECT_EQ(menus[i].items[1].text, L"清理缓存");
        EXPECT_EQ(menus[i].items[2].text, L"开机启动");
        EXPECT_EQ(menus[i].items[2].checked, i == 1);
    }
}

// SetUp turned autostart off, so successive choices of the toggle switch it on and then off again.
TEST_F(GameForm, SettingsCommandsRefreshAndToggleStartWithWindows) {
    port::test::ScriptMenuChoice(IDM_REFRESH);
    Click(form->m_btnSettings);
    EXPECT_EQ(engine->Refreshes(), 1);
    for (const bool expected : {true, false}) {
        port::test::ScriptMenuChoice(IDM_STARTWITHWINDOWS);
        Click(form->m_btnSettings);
        EXPECT_EQ(IsAutostartSet(), expected);
    }
    Click(form->m_btnSettings);  // dismissed: nothing changes
    EXPECT_EQ(engine->Refreshes(), 1);
    EXPECT_FALSE(IsAutostartSet());
}

// After the thread's report is handled, m_hCleanThread is null and exactly one OK box owned by the
// form says the cleaning is done.
TEST_F(GameForm, CacheCleaningFromTheMenuReportsWhenDone) {
    port::test::ScriptMenuChoice(IDM_CLEANCACHE);
    Click(form->m_btnSettings);
    WaitForCleaning();
    EXPECT_EQ(form->m_hCleanThread, nullptr);
    const auto boxes = port::test::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"缓存清理完毕！");
    EXPECT_EQ(boxes[0].caption, L"提示");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK));
    EXPECT_EQ(boxes[0].owner, hwnd);
}

// Until its report has been handled a cleaning counts as running.
TEST_F(GameForm, SecondCleaningWhileOneRunsIsIgnored) {
    // The second start must keep the first thread's handle rather than start another, and only one
    // report box is shown.
    form->StartCacheCleaning();
    const HANDLE running = form->m_hCleanThread;
    ASSERT_NE(running, nullptr);
    form->StartCacheCleaning();
    EXPECT_EQ(form->m_hCleanThread, running);
    WaitForCleaning();
    EXPECT_EQ(port::test::MessageBoxesShown().size(), 1u);
}

// Closing while the cache is being cleaned: the thread is waited for, nothing is
// reported to a window that is gone.
TEST_F(GameForm, ClosingDuringCacheCleaningEndsTheThreadCleanly) {
    // Close returns with the handle already null, so it waited for the thread. Pumping afterwards
    // shows no box, so no report reaches the destroyed window.
    form->StartCacheCleaning();
    ASSERT_NE(form->m_hCleanThread, nullptr);
    ASSERT_TRUE(form->Close());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(form->m_hCleanThread, nullptr);
    port::test::PumpMessages();
    EXPECT_TRUE(port::test::MessageBoxesShown().empty());
}

// The engine is set to consume accelerators, and each message is addressed to the engine's host
// window. PreTranslateMessage returns nonzero for keyboard and mouse messages up to 0x020E, and
// zero for the timer, paint and the message after 0x020E.
TEST_F(GameForm, KeyboardAndMouseMessagesGoToThePageFirst) {
    engine->SetConsumesAccelerators(true);
    const struct {
        UINT message;
        bool offered;
    } cases[] = {{WM_KEYDOWN, true}, {WM_CHAR, true},   {WM_SYSKEYUP, true}, {WM_MOUSEMOVE, true},
                 {0x020E, true},     {WM_TIMER, false}, {WM_PAINT, false},   {0x020F, false}};
    for (const auto& c : cases) {
        MSG msg{engine->Host(), c.message, 0, 0, 0, {0, 0}};
        EXPECT_EQ(form->PreTranslateMessage(&msg) != FALSE, c.offered) << c.message;
    }
}

TEST_F(GameForm, ReleasesItsGdiObjectsWithItsWindow) {
    // Painting first makes the form create its drawing objects. They must all be released once the
    // window is destroyed and the form freed, bringing the count back to gdiBefore.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    port::test::PumpMessages();
    DestroyWindow(hwnd);
    port::test::PumpMessages();
    form.reset();
    EXPECT_EQ(port::test::LiveGdiObjects(), gdiBefore);
}

}  // namespace
