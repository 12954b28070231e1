/*
 * Checks the back form window, a layered window with no caption. A parameterised case creates it
 * non-topmost and topmost and checks its styles, extended styles and window text. A second case
 * puts an owned front form on it and checks that handling a move puts the front form at the back's
 * client origin. A third checks that unhandled messages fall through to the default window
 * procedure.
 */
#include "tests/ui/form_host.h"
#include "ui/form_back.h"

#include <gtest/gtest.h>

namespace {

class FormBackTest : public ::testing::TestWithParam<bool> {};

TEST_P(FormBackTest, CreatesALayeredCaptionlessTaskbarWindow) {
    // ::testing::Bool runs this case once with false and once with true.
    const bool topMost = GetParam();
    CFormBack back;
    const RECT size{0, 0, 1200, 800};
    back.SetRect(&size);
    EXPECT_TRUE(back.CreateForm(FormHost::ClassName(), L"title", FormHost::Instance(), topMost));
    const HWND hwnd = back.GetHwnd();
    ASSERT_NE(hwnd, nullptr);
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    // None of popup, caption, sizing frame or maximize box is set, while the system menu and
    // minimize box are.
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
    EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX), WS_SYSMENU | WS_MINIMIZEBOX);
    const LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_LAYERED);
    EXPECT_FALSE(ex & WS_EX_TOOLWINDOW);
    // Topmost appears in the extended style exactly when it was requested.
    EXPECT_EQ((ex & WS_EX_TOPMOST) != 0, topMost);
    wchar_t title[16] = {};
    GetWindowTextW(hwnd, title, 16);
    // The window text is a fixed name, not the "title" passed to CreateForm.
    EXPECT_STREQ(title, L"Morvale");
    DestroyWindow(hwnd);
}

INSTANTIATE_TEST_SUITE_P(TopMost, FormBackTest, ::testing::Bool());

TEST(FormBack, MovingItBringsTheFrontFormToItsClientOrigin) {
    CFormBack back;
    const RECT size{0, 0, 400, 300};
    back.SetRect(&size);
    back.CreateForm(FormHost::ClassName(), L"", FormHost::Instance(), false);
    CZuForm front;
    front.SetRect(&size);
    // The back window is the owner, so the front window is destroyed along with it.
    ASSERT_TRUE(FormHost::CreateAttached(&front, back.GetHwnd()));
    back.SetFrontForm(&front);
    // The test host routes the back form's messages like any other form's.
    ASSERT_TRUE(FormHost::CreateAttached(&back));
    SetWindowPos(back.GetHwnd(), nullptr, 123, 45, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The handler is called directly after the move. The front window must then sit at the back's
    // client origin in screen coordinates and keep its 400-pixel width.
    back.OnMove();
    RECT rc{};
    GetWindowRect(front.GetHwnd(), &rc);
    POINT origin{0, 0};
    ClientToScreen(back.GetHwnd(), &origin);
    EXPECT_EQ(rc.left, origin.x);
    EXPECT_EQ(rc.top, origin.y);
    EXPECT_EQ(rc.right - rc.left, 400);
    DestroyWindow(back.GetHwnd());
    EXPECT_FALSE(IsWindow(front.GetHwnd()));  // owned windows die with their owner
}

TEST(FormBack, UnhandledMessagesGoToTheDefaultProcedure) {
    CFormBack back;
    const RECT size{0, 0, 200, 100};
    back.SetRect(&size);
    back.CreateForm(FormHost::ClassName(), L"", FormHost::Instance(), false);
    const HWND hwnd = back.GetHwnd();
    EXPECT_EQ(back.WindowProc(hwnd, WM_GETTEXTLENGTH, 0, 0), 7);  // "Morvale"
    // WM_SIZE also goes to the default procedure, which returns 0.
    EXPECT_EQ(back.WindowProc(hwnd, WM_SIZE, 0, 0), 0);
    DestroyWindow(hwnd);
}

}  // namespace
