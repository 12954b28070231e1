// AlphaBlend, TransparentBlt and StretchBlt, pixel by pixel, on small DIB
// sections. The same cases run against port/ and against the system's GDI.
#include "tests/support/test_dib.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Row = std::vector<std::uint32_t>;

// Pixels are 0xAARRGGBB; `expected` is the destination after blending `source` over `destination`
// with `constantAlpha`.
struct BlendCase {
    BYTE constantAlpha;
    std::uint32_t source, destination, expected;
};

// Blends one pixel onto one pixel in fresh 1 x 1 DIBs and returns the result; `alphaFormat` is
// AC_SRC_ALPHA or 0.
std::uint32_t BlendOnePixel(const BlendCase& c, BYTE alphaFormat) {
    TestDib src(1, 1, c.source), dst(1, 1, c.destination);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, c.constantAlpha, alphaFormat};
    EXPECT_TRUE(AlphaBlend(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, 1, 1, blend));
    return dst.Row(0)[0];
}

TEST(AlphaBlendPixels, PerPixelAlphaOverPremultipliedSource) {
    // dst = src * k + dst * (255 - src alpha * k) on every channel, each product
    // rounded to nearest (k = constant alpha / 255).
    const BlendCase cases[] = {
        {255, 0x80643219, 0xFFFFFFFF, 0xFFE3B198}, {255, 0x80643219, 0x80402010, 0xC0844221},
        {255, 0x7F7F7F7F, 0x80402010, 0xBF9F8F87}, {255, 0x00000000, 0x80402010, 0x80402010},
        {255, 0xFF102030, 0x80402010, 0xFF102030}, {254, 0x80643219, 0xFFFFFFFF, 0xFFE4B299},
        {254, 0xFF102030, 0x00000000, 0xFE102030}, {254, 0x01010101, 0xFF808080, 0xFF808080},
        {128, 0x80643219, 0x80402010, 0xA0623119}, {128, 0xC0C0C0C0, 0x80402010, 0xB088746A},
        {1, 0x80643219, 0xFFFFFFFF, 0xFFFEFEFE},   {1, 0x80808080, 0x00000000, 0x01010101},
    };
    // First case: alpha 0x80 keeps 255-128 = 127 of white, so red 0x64 + 127 = 0xE3, blue 0x19 +
    // 127 = 0x98, alpha 0x80 + 127 = 0xFF.
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.constantAlpha) << " " << c.source
                                        << " over " << c.destination);
        EXPECT_EQ(BlendOnePixel(c, AC_SRC_ALPHA), c.expected);
    }
}

TEST(AlphaBlendPixels, ConstantAlphaOnlyRoundsOnce) {
    // dst = (src * k + dst * (255 - k)) / 255, rounded once, alpha included.
    const BlendCase cases[] = {
        {255, 0x80643219, 0xFFFFFFFF, 0x80643219}, {254, 0x80643219, 0xFFFFFFFF, 0x8065331A},
        {254, 0x01010101, 0xFF808080, 0x02010101}, {128, 0x7F7F7F7F, 0x80402010, 0x7F605048},
        {128, 0x00000000, 0xFFFFFFFF, 0x7F7F7F7F}, {128, 0x80643219, 0xFF808080, 0xBF72594C},
        {1, 0x80643219, 0xFFFFFFFF, 0xFFFEFEFE},   {1, 0x80808080, 0x00000000, 0x01010101},
    };
    // Second case: red (0x64 × 254 + 0xFF)/255 = 100.6 rounds to 0x65, while alpha (128 × 254 +
    // 255)/255 = 128.49 rounds to 0x80.
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.constantAlpha) << " " << c.source
                                        << " over " << c.destination);
        EXPECT_EQ(BlendOnePixel(c, 0), c.expected);
    }
}

// Source pixels 0, 1, 2, ... (alpha 0) stretched along a row: which lands where.
struct StretchCase {
    int sourceWidth, destinationWidth;
    Row expected;
};

// Each destination pixel i takes the source pixel under (i + 0.5) × source/destination; a centre
// exactly on a boundary takes the left pixel, e.g. 2 → 7 puts pixel 3's centre at 1.0 and gives 0.
const StretchCase kGrowing[] = {
    {3, 3, {0, 1, 2}},
    {3, 5, {0, 0, 1, 2, 2}},
    {2, 7, {0, 0, 0, 0, 1, 1, 1}},
    {3, 7, {0, 0, 1, 1, 1, 2, 2}},
    {4, 6, {0, 0, 1, 2, 2, 3}},
    {7, 13, {0, 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6}},
    {1, 5, {0, 0, 0, 0, 0}},
};

enum class Blit { kStretch, kAlpha, kKeyed };

Row StretchRow(Blit blit, int sourceWidth, int destinationWidth) {
    // The source is always 7 wide and only its first `sourceWidth` pixels are read; the
    // destination starts at 0xEE so any unwritten pixel shows.
    TestDib src(7, 1), dst(destinationWidth, 1, 0xEE);
    src.SetRow(0, {0, 1, 2, 3, 4, 5, 6});
    BOOL ok = FALSE;
    switch (blit) {
        case Blit::kStretch:
            ok = StretchBlt(dst.Dc(), 0, 0, destinationWidth, 1, src.Dc(), 0, 0, sourceWidth, 1,
                            SRCCOPY);
            break;
        // Constant alpha 255 without AC_SRC_ALPHA copies each pixel outright, alpha byte included,
        // so it matches StretchBlt.
        case Blit::kAlpha:
            ok = AlphaBlend(dst.Dc(), 0, 0, destinationWidth, 1, src.Dc(), 0, 0, sourceWidth, 1,
                            BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0});
            break;
        // None of the values 0..6 match the magenta key, so every source pixel is drawn.
        case Blit::kKeyed:
            ok = TransparentBlt(dst.Dc(), 0, 0, destinationWidth, 1, src.Dc(), 0, 0, sourceWidth, 1,
                                RGB(255, 128, 255));
            break;
    }
    EXPECT_TRUE(ok);
    return dst.Row(0);
}

TEST(StretchPixels, GrowingShowsTheSourcePixelUnderEachCentre) {
    for (Blit blit : {Blit::kStretch, Blit::kAlpha, Blit::kKeyed})
        for (const StretchCase& c : kGrowing) {
            SCOPED_TRACE(testing::Message() << "blit " << int(blit) << ": " << c.sourceWidth
                                            << " -> " << c.destinationWidth);
            EXPECT_EQ(StretchRow(blit, c.sourceWidth, c.destinationWidth), c.expected);
        }
}

TEST(StretchPixels, ShrinkingBlendKeepsTheLastSourcePixelOfEachCell) {
    // Each cell shows the last source pixel whose centre is at or before the cell's right edge: 5
    // → 3, the second cell ends at 3.33, and pixel 2's centre 2.5 is the last not past it.
    const StretchCase cases[] = {
        {5, 3, {1, 2, 4}}, {7, 2, {3, 6}}, {7, 3, {1, 4, 6}}, {6, 4, {1, 2, 4, 5}}, {5, 1, {4}},
    };
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceWidth << " -> " << c.destinationWidth);
        EXPECT_EQ(StretchRow(Blit::kAlpha, c.sourceWidth, c.destinationWidth), c.expected);
    }
}

TEST(StretchPixels, RowsStretchLikeColumns) {
    // Rows map like 2 → 3 in a row: centres 0.33 and 1.0 take source row 0, centre 1.67 takes row
    // 1.
    TestDib src(2, 2), dst(3, 3, 0xEE);
    src.SetRow(0, {1, 2});
    src.SetRow(1, {3, 4});
    ASSERT_TRUE(StretchBlt(dst.Dc(), 0, 0, 3, 3, src.Dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(dst.Row(0), (Row{1, 1, 2}));
    EXPECT_EQ(dst.Row(1), (Row{1, 1, 2}));
    EXPECT_EQ(dst.Row(2), (Row{3, 3, 4}));
}

TEST(TransparentBltPixels, ExactlyTheKeyColourIsLeftOut) {
    constexpr std::uint32_t kKey = 0x00FF80FF, kBackground = 0x00AAAAAA;
    TestDib src(4, 1), dst(4, 1, kBackground);
    src.SetRow(0, {kKey, 0x00FF80FE, 0x00123456, kKey});
    // 0x00FF80FE differs from the key by one in blue and is drawn; only exact matches leave the
    // background.
    ASSERT_TRUE(TransparentBlt(dst.Dc(), 0, 0, 4, 1, src.Dc(), 0, 0, 4, 1, RGB(255, 128, 255)));
    // Colours only: what the alpha byte of a keyed blit holds differs between systems.
    EXPECT_EQ(dst.Row(0, 0x00FFFFFF), (Row{kBackground, 0x00FF80FE, 0x00123456, kBackground}));

    TestDib wide(6, 1, kBackground);
    // Source pixels 2 and 3 (0x123456, then the key) stretched to 6: the first three centres fall
    // on pixel 2, the last three on the key, which leaves the background.
    ASSERT_TRUE(TransparentBlt(wide.Dc(), 0, 0, 6, 1, src.Dc(), 2, 0, 2, 1, RGB(255, 128, 255)));
    EXPECT_EQ(wide.Row(0, 0x00FFFFFF),
              (Row{0x00123456, 0x00123456, 0x00123456, kBackground, kBackground, kBackground}));
}

TEST(BlitClipping, OnlyPixelsInsideTheDestinationChange) {
    TestDib src(4, 1), dst(4, 1, 0xEE);
    src.SetRow(0, {1, 2, 3, 4});
    // Destination x 2..5 on a 4-wide bitmap: only x 2 and 3 are written, with source values 1 and
    // 2.
    ASSERT_TRUE(StretchBlt(dst.Dc(), 2, 0, 4, 1, src.Dc(), 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(dst.Row(0), (Row{0xEE, 0xEE, 1, 2}));
    dst.Fill(0xEE);
    // A destination starting at -2 clips from the left: source values 3 and 4 land at x 0 and 1.
    ASSERT_TRUE(AlphaBlend(dst.Dc(), -2, 0, 4, 1, src.Dc(), 0, 0, 4, 1,
                           BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0}));
    EXPECT_EQ(dst.Row(0), (Row{3, 4, 0xEE, 0xEE}));
}

TEST(BlitClipping, ViewportOriginMovesTheDestination) {
    TestDib src(2, 1), dst(4, 1, 0xEE);
    src.SetRow(0, {1, 2});
    // Logical x 0 now maps to device x 1, so the copy lands one pixel right.
    SetViewportOrgEx(dst.Dc(), 1, 0, nullptr);
    ASSERT_TRUE(StretchBlt(dst.Dc(), 0, 0, 2, 1, src.Dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dst.Row(0), (Row{0xEE, 1, 2, 0xEE}));
}

TEST(BlitFailures, BadRectanglesDrawNothing) {
    TestDib src(4, 1, 7), dst(4, 1, 0xEE);
    const BLENDFUNCTION opaque{AC_SRC_OVER, 0, 255, 0};
    // AlphaBlend refuses a source rectangle that leaves the source bitmap.
    EXPECT_FALSE(AlphaBlend(dst.Dc(), 0, 0, 3, 1, src.Dc(), 2, 0, 3, 1, opaque));
    EXPECT_FALSE(AlphaBlend(dst.Dc(), 0, 0, 3, 1, src.Dc(), -1, 0, 3, 1, opaque));
    // A negative destination width is refused by AlphaBlend and TransparentBlt alike.
    EXPECT_FALSE(AlphaBlend(dst.Dc(), 0, 0, -3, 1, src.Dc(), 0, 0, 3, 1, opaque));
    EXPECT_FALSE(TransparentBlt(dst.Dc(), 0, 0, -3, 1, src.Dc(), 0, 0, 3, 1, 0));
    // Empty sizes succeed without drawing.
    EXPECT_TRUE(AlphaBlend(dst.Dc(), 0, 0, 0, 1, src.Dc(), 0, 0, 3, 1, opaque));
    EXPECT_TRUE(TransparentBlt(dst.Dc(), 0, 0, 0, 1, src.Dc(), 0, 0, 3, 1, 0));
    EXPECT_TRUE(StretchBlt(dst.Dc(), 0, 0, 0, 1, src.Dc(), 0, 0, 3, 1, SRCCOPY));
    // After all of these, refused calls included, the destination is untouched.
    EXPECT_EQ(dst.Row(0), (Row{0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST(BlitFailures, NoDcNoBlit) {
    TestDib dst(2, 1, 0xEE);
    // A missing source DC for StretchBlt and a missing destination DC for AlphaBlend both fail and
    // draw nothing.
    EXPECT_FALSE(StretchBlt(dst.Dc(), 0, 0, 2, 1, nullptr, 0, 0, 2, 1, SRCCOPY));
    EXPECT_FALSE(AlphaBlend(nullptr, 0, 0, 2, 1, dst.Dc(), 0, 0, 2, 1,
                            BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0}));
    EXPECT_EQ(dst.Row(0), (Row{0xEE, 0xEE}));
}

}  // namespace
