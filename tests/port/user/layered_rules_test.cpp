// Rules of layered windows, the same on Windows and port/.
#include "tests/support/recording_window.h"

#include <gtest/gtest.h>

using user_test::Recorder;

namespace {

// kPlace is 40 by 30 at the origin. This is the window's size before any update.
const RECT kPlace{0, 0, 40, 30};

// A 32-bit premultiplied picture in a memory DC.
struct Picture {
    // The memory DC is created by the member initialiser, before the constructor body selects the
    // bitmap into it.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ previous;
    Picture(int w, int h) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        // A negative height makes the DIB top-down, so row 0 is the top row.
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // previous is kept so that the destructor can select it back before deleting the bitmap. A
        // bitmap still selected into a DC should not be deleted.
        previous = SelectObject(dc, bitmap);
    }
    ~Picture() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
};

// Pushes the picture with per-pixel alpha (AC_SRC_ALPHA with constant alpha 255), taken from the
// picture's top-left corner. It returns what UpdateLayeredWindow returned.
BOOL Push(HWND w, Picture& p, POINT at, SIZE size) {
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    POINT from{0, 0};
    HDC screen = GetDC(nullptr);
    const BOOL ok = UpdateLayeredWindow(w, screen, &at, &size, p.dc, &from, 0, &blend, ULW_ALPHA);
    ReleaseDC(nullptr, screen);
    return ok;
}

TEST(Layered, UpdateMovesAndSizesTheWindow) {
    Recorder rec;
    HWND w = rec.Create(WS_EX_LAYERED, WS_POPUP, kPlace);
    Picture p(60, 50);
    // The update asks for 60×50 at (15, 25), although the window was made 40×30 at the origin. The
    // rectangle read back must follow the update.
    ASSERT_TRUE(Push(w, p, POINT{15, 25}, SIZE{60, 50}));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 25);
    EXPECT_EQ(r.right - r.left, 60);
    EXPECT_EQ(r.bottom - r.top, 50);
}

TEST(Layered, UpdateNeedsTheLayeredStyle) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kPlace);
    Picture p(40, 30);
    // Without WS_EX_LAYERED, both the update and the attribute call fail.
    EXPECT_FALSE(Push(w, p, POINT{0, 0}, SIZE{40, 30}));
    EXPECT_FALSE(SetLayeredWindowAttributes(w, RGB(255, 128, 255), 0, LWA_COLORKEY));
}

TEST(Layered, AttributesAreKeptAndShutOutUpdatesUntilTheStyleIsReset) {
    Recorder rec;
    HWND w = rec.Create(WS_EX_LAYERED, WS_POPUP, kPlace);
    ASSERT_TRUE(SetLayeredWindowAttributes(w, RGB(255, 128, 255), 0, LWA_COLORKEY));
    COLORREF key = 0;
    // alpha starts at 1. Only the key and the flags are checked afterwards.
    BYTE alpha = 1;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(w, &key, &alpha, &flags));
    EXPECT_EQ(key, RGB(255, 128, 255));
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));
    Picture p(40, 30);
    // Once attributes have been set, UpdateLayeredWindow is refused on this window.
    EXPECT_FALSE(Push(w, p, POINT{0, 0}, SIZE{40, 30}));
    const LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
    SetWindowLongPtrW(w, GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
    // Clearing WS_EX_LAYERED and setting it again drops the stored attributes, so the same update
    // then succeeds.
    SetWindowLongPtrW(w, GWL_EXSTYLE, ex);
    EXPECT_TRUE(Push(w, p, POINT{0, 0}, SIZE{40, 30}));
}

}  // namespace
