// Window classes and window longs, the same on Windows and port/.
#include "tests/support/recording_window.h"

#include <gtest/gtest.h>

using user_test::Recorder;

namespace {

const RECT kSmall{10, 10, 110, 90};

// Leaves every message to DefWindowProcW.
LRESULT CALLBACK Plain(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(w, m, wp, lp);
}

TEST(WindowClass, RegisteredOnceFoundWithoutCaseAndDescribed) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = Plain;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"ClassTestOne";
    // The first registration succeeds; the same class registered a second time fails with
    // ERROR_CLASS_ALREADY_EXISTS.
    ASSERT_NE(RegisterClassExW(&wc), 0);
    EXPECT_EQ(RegisterClassExW(&wc), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    WNDCLASSEXW found{};
    found.cbSize = sizeof found;
    // Class names are looked up without regard to case, so the upper-case spelling finds the class
    // registered as ClassTestOne.
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"CLASSTESTONE", &found));
    EXPECT_EQ(found.style, wc.style);
    EXPECT_EQ(found.lpfnWndProc, wc.lpfnWndProc);
    EXPECT_EQ(found.hCursor, wc.hCursor);
    EXPECT_EQ(found.hbrBackground, wc.hbrBackground);

    // A lower-case spelling also finds the class when creating a window.
    HWND w = CreateWindowExW(0, L"classtestone", L"t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(w, nullptr);
    wchar_t name[32];
    // GetClassNameW gives back the spelling used at registration and returns its 12 characters,
    // not counting the terminating null.
    EXPECT_EQ(GetClassNameW(w, name, 32), 12);
    EXPECT_STREQ(name, L"ClassTestOne");
    // FindWindowW also matches the class name without regard to case, and the title "t" picks this
    // window.
    EXPECT_EQ(FindWindowW(L"CLASSTESTONE", L"t"), w);
    DestroyWindow(w);
}

TEST(WindowClass, UnknownClassFails) {
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClassAnywhere", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                              nullptr, nullptr, nullptr),
              nullptr);
    // Windows documents ERROR_CANNOT_FIND_WND_CLASS; Wine answers ERROR_CLASS_DOES_NOT_EXIST.
    const DWORD error = GetLastError();
    // Either error code is accepted.
    EXPECT_TRUE(error == ERROR_CANNOT_FIND_WND_CLASS || error == ERROR_CLASS_DOES_NOT_EXIST)
        << error;
}

TEST(WindowLongs, StylesAsCreatedAndAsRewritten) {
    Recorder rec;
    HWND w = rec.Create(WS_EX_TOOLWINDOW | WS_EX_LAYERED, WS_POPUP, kSmall);
    // Windows adds WS_CLIPSIBLINGS to every top-level window.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE)), WS_POPUP | WS_CLIPSIBLINGS);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE)),
              static_cast<DWORD>(WS_EX_TOOLWINDOW | WS_EX_LAYERED));
    const LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
    // This swaps WS_EX_TOOLWINDOW for WS_EX_APPWINDOW and keeps WS_EX_LAYERED, so only those two
    // bits change.
    SetWindowLongPtrW(w, GWL_EXSTYLE, (ex & ~WS_EX_TOOLWINDOW) | WS_EX_APPWINDOW);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE)),
              static_cast<DWORD>(WS_EX_APPWINDOW | WS_EX_LAYERED));
    // GWLP_USERDATA keeps whatever value it is given and returns it unchanged.
    SetWindowLongPtrW(w, GWLP_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtrW(w, GWLP_USERDATA), 1234);
}

TEST(WindowLongs, TheTopmostBitCannotBeWrittenOnlySetByPosition) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    // Adding WS_EX_TOPMOST through SetWindowLongPtrW has no effect, and clearing it the same way
    // later does not remove it either; only SetWindowPos with HWND_TOPMOST changes it.
    SetWindowLongPtrW(w, GWL_EXSTYLE, GetWindowLongPtrW(w, GWL_EXSTYLE) | WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetWindowLongPtrW(w, GWL_EXSTYLE, GetWindowLongPtrW(w, GWL_EXSTYLE) & ~WS_EX_TOPMOST);
    EXPECT_TRUE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST(WindowLongs, ThreadAndOwnerOfAWindow) {
    Recorder rec;
    HWND owner = rec.Create(0, WS_POPUP, kSmall);
    HWND owned = rec.Create(0, WS_POPUP, kSmall, owner);
    DWORD process = 0;
    // GetWindowThreadProcessId returns the creating thread's ID and writes the process ID through
    // its second argument.
    EXPECT_EQ(GetWindowThreadProcessId(owned, &process), GetCurrentThreadId());
    EXPECT_EQ(process, GetCurrentProcessId());
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    // For an owned popup both GetParent and GWLP_HWNDPARENT give the owner.
    EXPECT_EQ(GetParent(owned), owner);
    EXPECT_EQ(GetWindowLongPtrW(owned, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(owner));
}

}  // namespace
