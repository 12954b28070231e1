// DCs, DIB sections, fills and blits, the same on Windows and port/.
#include "base/platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// A 32-bit DIB section selected into its own memory DC.
struct Dib {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    // Set by CreateDIBSection to the section's pixel memory. It stays null if creation fails,
    // which is why tests assert on it before reading.
    std::uint32_t* bits = nullptr;
    // `width` also serves as the row stride in InMemory. That holds only because 32-bit rows need
    // no padding: 5 pixels take 20 bytes, as the GetObject test checks.
    int width, height;

    Dib(int w, int h, bool topDown = true) : width(w), height(h) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        // A negative biHeight gives a top-down section, where memory row 0 is the top screen row.
        // A positive one gives bottom-up, where the top row is stored last.
        info.bmiHeader.biHeight = topDown ? -h : h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* p = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<std::uint32_t*>(p);
        dc = CreateCompatibleDC(nullptr);
        // Keeps the object the new DC held, so the destructor can put it back.
        previous = SelectObject(dc, bitmap);
    }
    // The order matters: the DC gets back the object it started with, then the DC is deleted, and
    // only then the bitmap, which by that point is selected into no DC.
    ~Dib() {
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Copies would select back, delete the DC and delete the bitmap a second time.
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;

    // Pixel at memory row `row` (not screen row).
    std::uint32_t& InMemory(int x, int row) { return bits[row * width + x]; }
};

// FillRect takes the brush directly, without selecting it, so the brush can be deleted right
// after. The right and bottom edges are excluded: RECT{1, 1, 3, 2} covers x = 1..2 on row 1 only.
void Fill(HDC dc, RECT r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// RGB(0x12, 0x34, 0x56) is 0x563412 as a COLORREF. The DIB stores bytes B, G, R, A, so the
// little-endian word reads 0x00123456 with red and blue swapped and alpha left at 0.
TEST(Dib, SectionsStartZeroAndFillRectWritesBgrWithAlphaZero) {
    Dib d(4, 3);
    ASSERT_NE(d.bits, nullptr);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(d.bits[i], 0u);
    Fill(d.dc, RECT{1, 1, 3, 2}, RGB(0x12, 0x34, 0x56));
    // GdiFlush makes batched drawing reach the section's memory before the bits are read directly.
    GdiFlush();
    EXPECT_EQ(d.InMemory(1, 1), 0x00123456u);
    EXPECT_EQ(d.InMemory(2, 1), 0x00123456u);
    EXPECT_EQ(d.InMemory(0, 1), 0u);
    EXPECT_EQ(d.InMemory(3, 1), 0u);
    EXPECT_EQ(d.InMemory(1, 0), 0u);
}

TEST(Dib, BottomUpSectionsKeepTheTopRowLastInMemory) {
    struct Case {
        bool topDown;
        int memoryRowOfTop;
    };
    // With 4 rows bottom-up, screen row 0 sits at memory row 3 (height − 1).
    for (const Case c : {Case{true, 0}, Case{false, 3}}) {
        Dib d(2, 4, c.topDown);
        Fill(d.dc, RECT{0, 0, 2, 1}, RGB(255, 0, 0));
        GdiFlush();
        EXPECT_EQ(d.InMemory(0, c.memoryRowOfTop), 0x00FF0000u) << "topDown=" << c.topDown;
    }
}

TEST(Dib, GetObjectDescribesTheSection) {
    Dib d(5, 7, false);
    BITMAP bm{};
    ASSERT_EQ(GetObjectW(d.bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 7);
    // 5 pixels × 4 bytes = 20 bytes per row, with no padding at 32 bits per pixel.
    EXPECT_EQ(bm.bmWidthBytes, 20);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmBits, d.bits);
    DIBSECTION ds{};
    // A buffer as large as DIBSECTION receives the fuller description, including the
    // BITMAPINFOHEADER.
    ASSERT_EQ(GetObjectW(d.bitmap, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBmih.biWidth, 5);
    // With a null buffer the call reports a size, and for a section that size is sizeof(BITMAP),
    // not sizeof(DIBSECTION).
    EXPECT_EQ(GetObjectW(d.bitmap, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
}

TEST(Dib, ABitmapCanBeSelectedIntoOneDcOnly) {
    Dib d(2, 2);
    HDC other = CreateCompatibleDC(nullptr);
    // d.dc already holds the bitmap, so selecting it into a second DC fails and returns null.
    EXPECT_EQ(SelectObject(other, d.bitmap), nullptr);
    DeleteDC(other);
}

TEST(BitBlt, CopiesPixelsWithTheirAlphaAndClipsAtTheEdges) {
    Dib src(4, 4), dst(4, 4);
    // Each source pixel carries alpha 0x80 plus its own index y × 4 + x, so the probed value names
    // the pixel it came from.
    for (int i = 0; i < 16; ++i) src.bits[i] = 0x80000000u | static_cast<std::uint32_t>(i);
    struct Case {
        int x, y, w, h, sx, sy;
        int probeX, probeY;      // in dst
        std::uint32_t expected;  // at the probe
    };
    // Traces: whole, dst(3,3) ← src(3,3) = 15. Offset, dst(1,1) ← src(0,0) = 0. Starting at
    // (−1,−1), dst(0,0) ← src(1,1) = 5. Source at (2,2), dst(1,1) ← src(3,3) = 15, the last pixel
    // before the source ends.
    const Case cases[] = {
        {0, 0, 4, 4, 0, 0, 3, 3, 0x8000000Fu},    // whole
        {1, 1, 2, 2, 0, 0, 1, 1, 0x80000000u},    // offset
        {-1, -1, 4, 4, 0, 0, 0, 0, 0x80000005u},  // destination starts outside
        {0, 0, 4, 4, 2, 2, 1, 1, 0x8000000Fu},    // source runs out at (4, 4)
    };
    for (const Case& c : cases) {
        // 16 pixels × 4 bytes; clearing the destination keeps each case from seeing an earlier
        // case's pixels.
        std::memset(dst.bits, 0, 64);
        ASSERT_TRUE(BitBlt(dst.dc, c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, SRCCOPY));
        GdiFlush();
        EXPECT_EQ(dst.InMemory(c.probeX, c.probeY), c.expected) << c.x << "," << c.y;
    }
}

TEST(BitBlt, OverlappingCopyWithinOneBitmapReadsTheOriginalPixels) {
    Dib d(4, 1);
    for (int i = 0; i < 4; ++i) d.bits[i] = static_cast<std::uint32_t>(i + 1);
    // Shifts pixels 0..2 one place right within the same bitmap. A plain forward copy would spread
    // 1 into every pixel, so 1, 2, 3 at x = 1..3 shows the source was read before being
    // overwritten.
    BitBlt(d.dc, 1, 0, 3, 1, d.dc, 0, 0, SRCCOPY);
    GdiFlush();
    EXPECT_EQ(d.bits[1], 1u);
    EXPECT_EQ(d.bits[2], 2u);
    EXPECT_EQ(d.bits[3], 3u);
}

TEST(Dc, ViewportOriginShiftsDrawingAndSaveDcRestoresIt) {
    Dib d(4, 4);
    const int saved = SaveDC(d.dc);
    ASSERT_NE(saved, 0);
    // Logical (0,0) now maps to device (2,1), so the 1×1 fill lands at pixel (2,1).
    SetViewportOrgEx(d.dc, 2, 1, nullptr);
    POINT org{};
    GetViewportOrgEx(d.dc, &org);
    EXPECT_EQ(org.x, 2);
    Fill(d.dc, RECT{0, 0, 1, 1}, RGB(0, 0, 255));
    GdiFlush();
    EXPECT_EQ(d.InMemory(2, 1), 0x000000FFu);
    // −1 restores the most recently saved state, which undoes the origin change.
    RestoreDC(d.dc, -1);
    GetViewportOrgEx(d.dc, &org);
    EXPECT_EQ(org.x, 0);
}

TEST(Dc, CompatibleBitmapsOfAScreenDcHaveItsDepth) {
    HDC screen = GetDC(nullptr);
    HBITMAP b = CreateCompatibleBitmap(screen, 8, 8);
    BITMAP bm{};
    GetObjectW(b, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, GetDeviceCaps(screen, BITSPIXEL));
    EXPECT_EQ(bm.bmWidth, 8);
    DeleteObject(b);
    ReleaseDC(nullptr, screen);
}

TEST(Dc, ANewDcHoldsAFontThatCanBeSelectedBackBeforeDeletingOurs) {
    // The usual pattern: select ours, draw, select back what was there, delete
    // ours. It only works when every new DC already holds a font.
    HDC memory = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    for (HDC dc : {memory, screen}) {
        // A negative height asks for a character height of 12 rather than a cell height.
        HFONT ours = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0,
                                 0, 0, 0, L"宋体");
        HGDIOBJ previous = SelectObject(dc, ours);
        // A non-null result proves the DC already held a font before ours.
        ASSERT_NE(previous, nullptr);
        // Selecting the previous font back returns ours, which leaves ours selected nowhere before
        // it is deleted.
        EXPECT_EQ(SelectObject(dc, previous), ours);
        EXPECT_TRUE(DeleteObject(ours));
    }
    // Only the memory DC is deleted; the DC from GetDC goes back through ReleaseDC instead.
    EXPECT_TRUE(DeleteDC(memory));
    ReleaseDC(nullptr, screen);
}

TEST(Brushes, SolidAndStockBrushesDescribeTheirColour) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    LOGBRUSH lb{};
    ASSERT_EQ(GetObjectW(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
    DeleteObject(brush);
    GetObjectW(GetStockObject(BLACK_BRUSH), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(0, 0, 0));
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))) << "stock objects ignore deletion";
}

TEST(Regions, RoundedCornersLeaveTheCornerPixelOut) {
    HRGN square = CreateRectRgn(0, 0, 10, 10);
    HRGN round = CreateRoundRectRgn(0, 0, 10, 10, 6, 6);
    EXPECT_TRUE(PtInRegion(square, 0, 0));
    EXPECT_FALSE(PtInRegion(square, 10, 5));
    EXPECT_FALSE(PtInRegion(round, 0, 0));
    EXPECT_TRUE(PtInRegion(round, 5, 5));
    RECT box;
    // SIMPLEREGION means the region is a single rectangle; its box keeps the exclusive right edge
    // of 10.
    EXPECT_EQ(GetRgnBox(square, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 10);
    DeleteObject(square);
    DeleteObject(round);
}

}  // namespace
