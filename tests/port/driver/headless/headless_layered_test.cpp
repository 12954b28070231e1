// Layered windows on the headless desktop: what shows, and where clicks land.
#include <port/test/headless.h>

#include "port/gdi/surface.h"
#include "tests/support/recording_window.h"

#include <gtest/gtest.h>

using user_test::Recorder;
namespace pt = port::test;

namespace {

// Front windows fill with this colour, so it vanishes wherever LWA_COLORKEY names it.
constexpr COLORREF kKey = RGB(255, 128, 255);

void Fill(HDC dc, RECT r, COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// Paints `below` grey everywhere; `front` (if set) key colour with a blue
// square at 0..10.
void PaintScene(Recorder& rec, HWND front) {
    // One handler serves every window; passing nullptr as `front` paints all of them grey 128.
    rec.SetHandler([front](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT all;
        GetClientRect(h, &all);
        Fill(dc, all, h == front ? kKey : RGB(128, 128, 128));
        if (h == front) Fill(dc, RECT{0, 0, 10, 10}, RGB(0, 0, 255));
        EndPaint(h, &ps);
        *r = 0;
        return true;
    });
}

// A 4 x 1 premultiplied picture: transparent, opaque red, half white, opaque green.
BOOL PushPicture(HWND w, POINT at, BYTE constantAlpha = 255) {
    // 32-bit top-down (negative height) DIB; each uint32 is 0xAARRGGBB with colours already
    // multiplied by alpha, so half white is 0x80 in every byte.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* p = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    auto* bits = static_cast<std::uint32_t*>(p);
    bits[0] = 0x00000000u;
    bits[1] = 0xFFFF0000u;
    bits[2] = 0x80808080u;
    bits[3] = 0xFF00FF00u;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SIZE size{4, 1};
    POINT from{0, 0};
    // AC_SRC_ALPHA applies each pixel's own alpha scaled by `constantAlpha`; the window moves to
    // `at` and becomes 4 x 1.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, constantAlpha, AC_SRC_ALPHA};
    const BOOL ok = UpdateLayeredWindow(w, nullptr, &at, &size, dc, &from, 0, &blend, ULW_ALPHA);
    // The bitmap is deselected before deletion, because a bitmap still selected into a DC should
    // not be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ok;
}

std::uint32_t DesktopAt(int x, int y) {
    // Captures the whole desktop on every call and reads row y, column x.
    return pt::CaptureDesktop().Row(y)[x];
}

class HeadlessLayered : public ::testing::Test {
protected:
    void TearDown() override {
        pt::MouseMove(1900, 1070);
        Recorder::Pump();
    }
};

TEST_F(HeadlessLayered, PerPixelAlphaBlendsOverTheWindowBelowAndClearPixelsLetClicksThrough) {
    Recorder rec;
    HWND below = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    PaintScene(rec, nullptr);
    UpdateWindow(below);
    HWND skin = rec.Create(WS_EX_LAYERED, WS_POPUP | WS_VISIBLE, RECT{0, 0, 1, 1});
    ASSERT_TRUE(PushPicture(skin, POINT{10, 10}));
    EXPECT_EQ(DesktopAt(10, 10), 0xFF808080u) << "transparent: the grey below";
    EXPECT_EQ(DesktopAt(11, 10), 0xFFFF0000u);
    // Half white over grey: 128 + 128 × (255-128)/255 ≈ 192, 0xC0 per channel.
    EXPECT_EQ(DesktopAt(12, 10), 0xFFC0C0C0u) << "half white over grey";
    // Hit testing follows alpha: the clear pixel belongs to `below`, the red and half-white pixels
    // to the skin.
    EXPECT_EQ(WindowFromPoint(POINT{10, 10}), below);
    EXPECT_EQ(WindowFromPoint(POINT{11, 10}), skin);
    EXPECT_EQ(WindowFromPoint(POINT{12, 10}), skin);
    pt::Click(10, 10);
    // 13,10 is the opaque green pixel.
    pt::Click(13, 10);
    Recorder::Pump();
    EXPECT_EQ(rec.Count(below, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(rec.Count(skin, WM_LBUTTONDOWN), 1);
}

TEST_F(HeadlessLayered, ConstantAlphaFadesTheWholePicture) {
    Recorder rec;
    HWND skin = rec.Create(WS_EX_LAYERED, WS_POPUP | WS_VISIBLE, RECT{0, 0, 1, 1});
    // Constant alpha 0 scales every pixel away: the desktop stays black where red would be, and
    // the point is not hit.
    ASSERT_TRUE(PushPicture(skin, POINT{300, 300}, 0));
    EXPECT_EQ(DesktopAt(301, 300), 0xFF000000u);
    EXPECT_NE(WindowFromPoint(POINT{301, 300}), skin) << "fully faded: nothing to click";
}

TEST_F(HeadlessLayered, KeyColouredPixelsAreInvisibleAndLetClicksThrough) {
    Recorder rec;
    HWND below = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 200});
    HWND front = rec.Create(WS_EX_LAYERED, WS_POPUP, RECT{100, 100, 200, 200}, below);
    SetLayeredWindowAttributes(front, kKey, 0, LWA_COLORKEY);
    PaintScene(rec, front);
    // SW_SHOWNA shows `front` without activating it, after its colour key is already set.
    ShowWindow(front, SW_SHOWNA);
    UpdateWindow(below);
    UpdateWindow(front);
    EXPECT_EQ(DesktopAt(105, 105), 0xFF0000FFu) << "the front's own drawing";
    EXPECT_EQ(DesktopAt(150, 150), 0xFF808080u) << "the key colour shows the window below";
    port::Surface shown;
    ASSERT_TRUE(pt::CaptureShownWindow(front, &shown));
    // In the captured window the key-coloured pixels come back as 0, fully clear, and the blue
    // square as opaque blue.
    EXPECT_EQ(shown.Row(50)[50], 0u);
    EXPECT_EQ(shown.Row(5)[5], 0xFF0000FFu);
    // The click on key colour reaches `below`; the one on the blue square reaches `front`.
    pt::Click(150, 150);
    pt::Click(105, 105);
    Recorder::Pump();
    EXPECT_EQ(rec.Count(below, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(rec.Count(front, WM_LBUTTONDOWN), 1);
}

TEST_F(HeadlessLayered, ConstantAlphaAttributeBlends) {
    Recorder rec;
    HWND w = rec.Create(WS_EX_LAYERED, WS_POPUP, RECT{400, 400, 420, 420});
    SetLayeredWindowAttributes(w, 0, 128, LWA_ALPHA);
    PaintScene(rec, w);
    ShowWindow(w, SW_SHOWNA);
    UpdateWindow(w);
    // Key colour 255,128,255 at 128/255 over the black desktop: 255 gives 0x80, 128 gives 0x40.
    EXPECT_EQ(DesktopAt(415, 415), 0xFF804080u) << "key colour at half strength over black";
}

TEST_F(HeadlessLayered, ALayeredWindowWithNothingSetShowsNothing) {
    Recorder rec;
    // Neither SetLayeredWindowAttributes nor UpdateLayeredWindow has run, so the painted grey
    // shows nowhere and the point is not hit.
    HWND w = rec.Create(WS_EX_LAYERED, WS_POPUP | WS_VISIBLE, RECT{500, 500, 520, 520});
    PaintScene(rec, nullptr);
    UpdateWindow(w);
    EXPECT_EQ(DesktopAt(510, 510), 0xFF000000u);
    EXPECT_NE(WindowFromPoint(POINT{510, 510}), w);
}

TEST_F(HeadlessLayered, PaintingDoesNotDisturbAnUpdatedPicture) {
    Recorder rec;
    HWND skin = rec.Create(WS_EX_LAYERED, WS_POPUP | WS_VISIBLE, RECT{0, 0, 1, 1});
    ASSERT_TRUE(PushPicture(skin, POINT{600, 600}));
    // Drawing through GetDC after UpdateLayeredWindow leaves the pushed picture alone: 601,600
    // keeps its red.
    HDC dc = GetDC(skin);
    Fill(dc, RECT{0, 0, 4, 1}, RGB(1, 2, 3));
    ReleaseDC(skin, dc);
    EXPECT_EQ(DesktopAt(601, 600), 0xFFFF0000u);
}

TEST_F(HeadlessLayered, OutsideTheWindowRegionNothingShowsOrClicks) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{700, 700, 800, 800});
    PaintScene(rec, nullptr);
    UpdateWindow(w);
    // Corners rounded with 40 x 40 ellipses: 701,701 is cut off, so the desktop there stays black
    // and misses `w`, while the centre shows grey and is hit.
    SetWindowRgn(w, CreateRoundRectRgn(0, 0, 100, 100, 40, 40), TRUE);
    EXPECT_EQ(DesktopAt(701, 701), 0xFF000000u);
    EXPECT_EQ(DesktopAt(750, 750), 0xFF808080u);
    EXPECT_NE(WindowFromPoint(POINT{701, 701}), w);
    EXPECT_EQ(WindowFromPoint(POINT{750, 750}), w);
}

}  // namespace
