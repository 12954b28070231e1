// The system WebBrowser control in a view window. Under Wine the control is created and
// accepts navigations but never loads a page, so this checks embedding, the calls the
// view makes and the tear-down, not page events.
#include "forms/browser/browser_view.h"
#include "forms/browser/webbrowser_engine_win.h"
#include "notice_recorder.h"

#include <gtest/gtest.h>

namespace {

class ComApartment {
public:
    ComApartment() { OleInitialize(nullptr); }
    ~ComApartment() { OleUninitialize(); }
};

TEST(WebBrowserEngine, EmbedsInTheViewWindowNavigatesAndCloses) {
    ComApartment apartment;
    const HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 800, 600, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    {
        CBrowserView view;
        NoticeRecorder recorder(view);
        const HWND hwnd = view.Create(parent, RECT{0, 0, 624, 396}, L"about:blank");
        ASSERT_NE(hwnd, nullptr);
        EXPECT_NE(GetWindow(hwnd, GW_CHILD), nullptr);  // the control's own window
        EXPECT_TRUE(view.Navigate(L"http://127.0.0.2:1/login"));
        EXPECT_TRUE(view.m_bNavigatePending);
        EXPECT_TRUE(view.Navigate(L"http://127.0.0.2:1/login", "a=1&b=2"));
        view.Refresh();
        MoveWindow(hwnd, 0, 0, 300, 200, FALSE);
        SetFocus(hwnd);
        MSG msg{};
        msg.hwnd = hwnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_TAB;
        view.PreTranslateMessage(&msg);
        DestroyWindow(parent);
        EXPECT_EQ(view.m_hWnd, nullptr);
        EXPECT_FALSE(view.Navigate(L"http://127.0.0.2:1/"));
    }
}

TEST(WebBrowserEngine, NeedsAWindow) {
    ComApartment apartment;
    CWebBrowserEngine engine;
    EXPECT_FALSE(engine.Create(nullptr, RECT{0, 0, 10, 10}, nullptr));
    EXPECT_FALSE(engine.Navigate(L"about:blank", std::string(), std::wstring()));
    engine.Refresh();
    engine.FocusPage();
}

}  // namespace
