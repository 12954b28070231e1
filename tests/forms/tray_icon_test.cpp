// The game form in the notification area: hidden there by its tray button, back
// by a click or "打开", left by "退出", and never leaving an icon behind its window.
#include "forms/messages.h"
#include "tests/support/scripted_web.h"
#include "forms/form_game.h"
#include "tests/forms/game_host.h"
#include "tests/support/fake_form_host.h"

#include <port/test/headless.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test starts with the headless port's scripted boxes and menus cleared. The game form is
// opened at a local address, its pending page events are run and messages are pumped, so the
// window is settled before the tray button is clicked.
class GameTray : public ::testing::Test {
protected:
    void SetUp() override {
        port::test::ClearMessageBoxes();
        port::test::ClearMenus();
        form = std::make_unique<CFormGame>(host);
        ASSERT_TRUE(OpenGame(form.get(), L"http://127.0.0.3:8080/game.html"));
        hwnd = form->GetHwnd();
        web.RunPending();
        port::test::PumpMessages();
    }
    // The window is destroyed first, if the test has not done so, so that work done at
    // destruction, such as dropping the icon, runs while the form object still exists.
    void TearDown() override {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        port::test::PumpMessages();
        form.reset();
        port::test::ClearMessageBoxes();
        port::test::ClearMenus();
    }
    // Clicks the middle of the tray button, 10 pixels down the client area, converted to screen
    // coordinates because Click takes screen positions.
    void HideToTray() {
        POINT at{(form->m_btnTray.m_rcControl.left + form->m_btnTray.m_rcControl.right) / 2, 10};
        ClientToScreen(hwnd, &at);
        port::test::Click(at.x, at.y);
        port::test::PumpMessages();
    }
    // Plays the shell's callback for this window's icon 156 with the given mouse message; it fails
    // if no such icon exists.
    void ClickIcon(UINT mouseMessage) {
        ASSERT_TRUE(port::test::ClickTrayIcon(hwnd, 156, mouseMessage));
        port::test::PumpMessages();
    }

    CScriptedWeb web;
    FakeFormHost host;
    std::unique_ptr<CFormGame> form;
    HWND hwnd = nullptr;
};

TEST_F(GameTray, TrayButtonHidesTheWindowBehindAnIconOfItsOwn) {
    HideToTray();
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_TRUE(form->m_bTrayIcon);
    const auto icons = port::test::TrayIcons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].hwnd, hwnd);
    EXPECT_EQ(icons[0].id, 156u);
    EXPECT_EQ(icons[0].callbackMessage, UM_TRAYICON);
    EXPECT_EQ(icons[0].tip, L"Morvale");
    EXPECT_EQ(icons[0].icon, LoadIconW(GameHost::Instance(), MAKEINTRESOURCEW(151)));
    // Guards against the comparison above passing only because both handles are null.
    EXPECT_NE(icons[0].icon, nullptr);
}

// A click or a double click brings the window back at its size; the icon goes.
// An icon the shell refuses (here: one with the form's number is there already)
// would leave the window hidden with nothing to bring it back: it stays shown.
TEST_F(GameTray, WithoutAnIconTheWindowStaysShown) {
    // A prior icon with the same window and id 156 makes the form's own add fail. The form then
    // leaves m_bTrayIcon false and keeps the window shown, and the test deletes its own icon
    // afterwards.
    NOTIFYICONDATAW taken{};
    taken.cbSize = sizeof(taken);
    taken.hWnd = hwnd;
    taken.uID = 156;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &taken));
    HideToTray();
    EXPECT_FALSE(form->m_bTrayIcon);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &taken));
}

TEST_F(GameTray, ClickOnTheIconShowsTheWindowAgainAndRemovesTheIcon) {
    // Both a button release and a double click restore the window; the edges are checked each
    // round, so a second hide and restore keeps the same bounds.
    for (const UINT click : {WM_LBUTTONUP, WM_LBUTTONDBLCLK}) {
        HideToTray();
        ClickIcon(click);
        EXPECT_TRUE(IsWindowVisible(hwnd));
        EXPECT_TRUE(port::test::TrayIcons().empty());
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        EXPECT_EQ(rect.right, 1920);
        EXPECT_EQ(rect.bottom, 1040);
    }
    // Other mouse events on the icon change nothing.
    HideToTray();
    ClickIcon(WM_MOUSEMOVE);
    ClickIcon(WM_LBUTTONDOWN);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_EQ(port::test::TrayIcons().size(), 1u);
}

TEST_F(GameTray, MenuAtTheCursorOpensTheWindow) {
    HideToTray();
    // The menu opens at the cursor rather than at the icon, so the cursor is placed first and the
    // recorded point must equal it. The choice is scripted before the right click opens the menu.
    port::test::MouseMove(1800, 1060);
    port::test::ScriptMenuChoice(IDM_TRAYOPEN);
    ClickIcon(WM_RBUTTONUP);
    const auto menus = port::test::MenusShown();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].owner, hwnd);
    EXPECT_EQ(menus[0].at.x, 1800);
    EXPECT_EQ(menus[0].at.y, 1060);
    ASSERT_EQ(menus[0].items.size(), 2u);
    EXPECT_EQ(menus[0].items[0].text, L"打开");
    EXPECT_EQ(menus[0].items[1].text, L"退出");
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(port::test::TrayIcons().empty());
}

// The question defaults to No (MB_DEFBUTTON2). On No, the window stays hidden with its icon; on
// Yes, the window and its icon both go.
TEST_F(GameTray, ExitAsksAndOnNoLeavesIconAndHiddenWindow) {
    HideToTray();
    port::test::ScriptMenuChoice(IDM_TRAYEXIT);
    port::test::ScriptMessageBoxAnswer(IDNO);
    ClickIcon(WM_RBUTTONUP);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_EQ(port::test::TrayIcons().size(), 1u);
    const auto boxes = port::test::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"此操作将退出游戏，是否继续？");
    EXPECT_EQ(boxes[0].caption, L"提示");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));

    port::test::ScriptMenuChoice(IDM_TRAYEXIT);
    port::test::ScriptMessageBoxAnswer(IDYES);
    ClickIcon(WM_RBUTTONUP);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(port::test::TrayIcons().empty());
}

// With no choice scripted the menu is dismissed. Another direct ShowTrayMenu then returns false,
// and the window stays hidden with one icon.
TEST_F(GameTray, DismissedMenuChangesNothing) {
    HideToTray();
    ClickIcon(WM_RBUTTONUP);
    EXPECT_FALSE(form->ShowTrayMenu());
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_EQ(port::test::TrayIcons().size(), 1u);
}

// However the window ends, its icon ends with it.
TEST_F(GameTray, NoIconOutlivesItsWindow) {
    // Destroying a hidden window takes its icon with it, so RemoveTrayIcon has nothing left and
    // returns false.
    HideToTray();
    DestroyWindow(hwnd);
    EXPECT_TRUE(port::test::TrayIcons().empty());
    EXPECT_FALSE(form->RemoveTrayIcon());
}

// RemoveTrayIcon is true only when an icon was there to remove, so the second call after hiding is
// false.
TEST_F(GameTray, RemoveWithoutAnIconIsFalse) {
    EXPECT_FALSE(form->RemoveTrayIcon());
    HideToTray();
    EXPECT_TRUE(form->RemoveTrayIcon());
    EXPECT_FALSE(form->RemoveTrayIcon());
}

}  // namespace
