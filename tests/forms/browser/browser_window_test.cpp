// The view's window over the scripted engine: creation, sizing, focus, accelerator
// forwarding and tear-down, with real windows.
#include "forms/browser/browser_view.h"
#include "tests/support/scripted_engine.h"
#include "tests/support/scripted_web.h"
#include "tests/support/notice_recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Window class shared by the test parent and its children; windows use DefWindowProcW and do
// nothing themselves.
constexpr wchar_t kParentClass[] = L"TovraHavlenViewTestParent";

// The class is registered only on the first call. Later calls find it through GetClassInfoExW. The
// 800x600 pop-up parent is created hidden.
HWND CreateParent() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (!GetClassInfoExW(instance, kParentClass, &windowClass)) {
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kParentClass;
        RegisterClassExW(&windowClass);
    }
    return CreateWindowExW(0, kParentClass, L"parent", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                           instance, nullptr);
}

HWND CreateChild(HWND parent, DWORD style = WS_CHILD) {
    return CreateWindowExW(0, kParentClass, L"", style, 0, 0, 10, 10, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

class BrowserWindow : public ::testing::Test {
protected:
    void SetUp() override {
        parent = CreateParent();
        ASSERT_NE(parent, nullptr);
        view = std::make_unique<CBrowserView>();
        // The rectangle 516,272 to 1140,668 leaves the engine a 624x396 area (1140 - 516, 668 -
        // 272).
        hwnd = view->Create(parent, RECT{516, 272, 1140, 668}, L"about:blank");
        ASSERT_NE(hwnd, nullptr);
        ASSERT_EQ(web.Engines().size(), 1u);
        engine = web.Engines().front();
    }
    void TearDown() override {
        // Some tests destroy the parent themselves, so it is destroyed only if it is still a
        // window.
        if (IsWindow(parent)) DestroyWindow(parent);
    }

    CScriptedWeb web;
    HWND parent = nullptr;
    // A unique_ptr lets a test destroy the view before its window.
    std::unique_ptr<CBrowserView> view;
    HWND hwnd = nullptr;
    CScriptedEngine* engine = nullptr;
};

TEST_F(BrowserWindow, IsAVisibleClippingChildAtItsRectangleWithTheEngineInside) {
    EXPECT_EQ(view->m_hWnd, hwnd);
    EXPECT_EQ(GetParent(hwnd), parent);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_EXSTYLE), 0);
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    // GetWindowRect gives screen coordinates. They are converted to the parent's client
    // coordinates to compare with the rectangle given to Create.
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    for (POINT& corner : corners) ScreenToClient(parent, &corner);
    EXPECT_EQ(corners[0].x, 516);
    EXPECT_EQ(corners[0].y, 272);
    EXPECT_EQ(corners[1].x, 1140);
    EXPECT_EQ(corners[1].y, 668);
    wchar_t text[32] = {};
    GetWindowTextW(hwnd, text, 32);
    EXPECT_STREQ(text, L"about:blank");

    // The engine is hosted in the view's window, at the origin of its client area, with the size
    // 624x396.
    EXPECT_EQ(engine->Host(), hwnd);
    EXPECT_EQ(engine->Rect().right, 624);
    EXPECT_EQ(engine->Rect().bottom, 396);
    ASSERT_EQ(engine->Requests().size(), 1u);
    EXPECT_EQ(engine->Requests()[0].url, L"about:blank");
}

TEST_F(BrowserWindow, ThePageFollowsTheWindowAndTakesItsFocus) {
    // The engine's rectangle follows the window's size, not its position: at 0,27 with size
    // 1250x673 it ends at 1250,673.
    MoveWindow(hwnd, -1000, -1000, 0, 0, FALSE);
    EXPECT_EQ(engine->Rect().right, 0);
    EXPECT_EQ(engine->Rect().bottom, 0);
    SetWindowPos(hwnd, nullptr, 0, 27, 1250, 673, SWP_NOZORDER | SWP_SHOWWINDOW);
    EXPECT_EQ(engine->Rect().right, 1250);
    EXPECT_EQ(engine->Rect().bottom, 673);

    // The parent is shown without activation so SetFocus can give the view focus. That focus is
    // passed to the page exactly once.
    ShowWindow(parent, SW_SHOWNOACTIVATE);
    const int before = engine->PageFocuses();
    SetFocus(hwnd);
    EXPECT_EQ(engine->PageFocuses(), before + 1);
}

TEST_F(BrowserWindow, KeyboardAndMouseMessagesInsideTheViewAreOfferedToThePage) {
    const HWND inner = CreateChild(hwnd);
    const HWND innermost = CreateChild(inner);
    const HWND sibling = CreateChild(parent);
    const HWND ownedPopUp = CreateWindowExW(0, kParentClass, L"", WS_POPUP, 0, 0, 10, 10, hwnd,
                                            nullptr, GetModuleHandleW(nullptr), nullptr);
    // Keyboard messages run from 0x100 to 0x109 and mouse messages from 0x200 to 0x20E, and the
    // values just outside each range are refused. The target must be the view or one of its
    // descendants. The parent, a sibling, a pop-up the view only owns, and a null window are not
    // offered.
    const struct {
        UINT message;
        HWND target;
        bool offered;
    } cases[] = {
        {WM_KEYDOWN, hwnd, true},
        {WM_KEYUP, innermost, true},
        {WM_CHAR, inner, true},
        {0x109, hwnd, true},  // the last keyboard message
        {0x10A, hwnd, false},
        {0xFF, hwnd, false},
        {WM_MOUSEMOVE, inner, true},
        {WM_LBUTTONDOWN, hwnd, true},
        {WM_MOUSEWHEEL, hwnd, true},
        {0x20E, hwnd, true},  // horizontal wheel: the last mouse message
        {0x20F, hwnd, false},
        {0x1FF, hwnd, false},
        {WM_PAINT, hwnd, false},
        {WM_KEYDOWN, parent, false},
        {WM_KEYDOWN, sibling, false},
        {WM_KEYDOWN, ownedPopUp, false},
        {WM_KEYDOWN, nullptr, false},
    };
    // Both passes check that PreTranslateMessage returns TRUE only when the message was offered
    // and the engine consumed it.
    for (const bool consumes : {false, true}) {
        engine->SetConsumesAccelerators(consumes);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << c.message << " consumes " << consumes);
            const std::size_t offered = engine->Accelerators().size();
            MSG msg{};
            msg.hwnd = c.target;
            msg.message = c.message;
            const BOOL consumed = view->PreTranslateMessage(&msg);
            EXPECT_EQ(consumed != FALSE, c.offered && consumes);
            // ASSERT stops the loop at the first miscount, so later cases do not report against a
            // shifted count.
            ASSERT_EQ(engine->Accelerators().size(), offered + (c.offered ? 1 : 0));
            if (c.offered) {
                EXPECT_EQ(engine->Accelerators().back(), c.message);
            }
        }
    }
    DestroyWindow(ownedPopUp);
}

TEST_F(BrowserWindow, DestroyingTheWindowEndsTheEngineAndLeavesTheViewInert) {
    NoticeRecorder recorder(*view);
    // Destroying the parent destroys the view's child window. That ends the engine and clears
    // m_hWnd, after which Navigate fails, Refresh and PreTranslateMessage do nothing, and no
    // notices are sent.
    DestroyWindow(parent);
    EXPECT_TRUE(web.Engines().empty());
    EXPECT_EQ(view->m_hWnd, nullptr);
    EXPECT_FALSE(view->Navigate(L"http://login.example/"));
    view->Refresh();
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = WM_KEYDOWN;
    EXPECT_EQ(view->PreTranslateMessage(&msg), FALSE);
    EXPECT_TRUE(recorder.notices.empty());
}

TEST_F(BrowserWindow, AViewThatDiesBeforeItsWindowLeavesTheWindowAlone) {
    // A form's members die before its base destroys the form's window.
    view.reset();
    // Destroying the view ends its engine at once. The window survives and still takes moves,
    // focus and its destruction.
    EXPECT_TRUE(web.Engines().empty());
    ASSERT_TRUE(IsWindow(hwnd));
    MoveWindow(hwnd, 0, 0, 100, 100, FALSE);
    SetFocus(hwnd);
    EXPECT_TRUE(DestroyWindow(parent));
}

}  // namespace
