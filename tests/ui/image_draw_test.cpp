// The four ways a picture is drawn, through the control-facing functions.
#include "ui/image_draw.h"
#include "ui/png_resource.h"

#include "tests/support/test_dib.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Row = std::vector<std::uint32_t>;

// Makes a one-row picture of the given depth with one value per pixel, and returns it for
// chaining.
CDibImage* Picture(CDibImage* image, int bpp, Row pixels) {
    EXPECT_TRUE(image->Create(static_cast<int>(pixels.size()), 1, bpp));
    for (size_t i = 0; i < pixels.size(); ++i) image->GetPixels()[i] = pixels[i];
    return image;
}

TEST(ImageDraw, AlphaUsesPerPixelAlphaOnlyForPicturesThatHaveIt) {
    CDibImage rgba, rgb;
    Picture(&rgba, 32, {0x80643219, 0x00000000});
    Picture(&rgb, 24, {0x00643219, 0x00000000});
    TestDib target(2, 1, 0xFFFFFFFF);
    // The 32-bit picture blends per pixel as premultiplied colour: each channel is the source plus
    // white times (255 − 0x80) / 255, so 0x64 + 0x7F = 0xE3, and the zero-alpha pixel leaves the
    // white.
    ASSERT_TRUE(DrawAlpha(&rgba, target.Dc(), 0, 0, 2, 1, 0, 0, 2, 1, 255));
    EXPECT_EQ(target.Row(0), (Row{0xFFE3B198, 0xFFFFFFFF}));
    target.Fill(0xFFFFFFFF);
    // Without an alpha channel only the constant counts: 254 leaves a trace of the target.
    ASSERT_TRUE(DrawAlpha(&rgb, target.Dc(), 0, 0, 2, 1, 0, 0, 2, 1, 254));
    // The row mask drops the alpha byte; even the black pixel is drawn, leaving 1/255 of the
    // white, 0x01 in each channel.
    EXPECT_EQ(target.Row(0, 0x00FFFFFF), (Row{0x0065331A, 0x00010101}));
}

TEST(ImageDraw, KeyedLeavesTheKeyColourOut) {
    CDibImage image;
    ASSERT_TRUE(LoadPngResource(GetModuleHandleW(nullptr), &image, 183));
    TestDib target(40, 40, 0x00123456);
    // The whole 40×40 target must come out as it was, row by row.
    ASSERT_TRUE(DrawKeyed(&image, target.Dc(), 5, 5, 29, 30, 0, 0, 29, 30));
    for (int y = 0; y < 40; ++y) ASSERT_EQ(target.Row(y, 0x00FFFFFF), Row(40, 0x00123456)) << y;
}

TEST(ImageDraw, StretchedMaskFillsTheLoginWindowWithTheKey) {
    // The login form's background: 183 nine-sliced 5/5/5/5 over the whole window.
    CDibImage mask;
    ASSERT_TRUE(LoadPngResource(GetModuleHandleW(nullptr), &mask, 183));
    TestDib window(1200, 800, 0);
    const RECT all{0, 0, 1200, 800};
    // ValidSliceAxes is given the picture's 29×30 size, the window rectangle and the four 5-pixel
    // slices; its result goes straight to DrawNineSlice.
    DrawNineSlice(&mask, window.Dc(), all, 5, 5, 5, 5, ValidSliceAxes(29, 30, all, 5, 5, 5, 5),
                  {ImageBlit::kStretched, 0});
    for (int y = 0; y < 800; ++y) ASSERT_EQ(window.Row(y, 0x00FFFFFF), Row(1200, 0x00FF80FF)) << y;
}

TEST(ImageDraw, AtOriginIgnoresWhereTheControlIs) {
    CDibImage image;
    Picture(&image, 24, {1, 2, 3});
    TestDib target(4, 1, 0xEE);
    // Only the target width of 2 is drawn from the 3-pixel picture, at (0, 0); the rest of the
    // target keeps 0xEE.
    ASSERT_TRUE(DrawAtOrigin(&image, target.Dc(), 2, 1));
    EXPECT_EQ(target.Row(0), (Row{1, 2, 0xEE, 0xEE}));
}

TEST(ImageDraw, EmptyPicturesDrawNothing) {
    CDibImage empty;
    TestDib target(2, 1, 0xEE);
    EXPECT_FALSE(DrawAlpha(&empty, target.Dc(), 0, 0, 2, 1, 0, 0, 2, 1, 255));
    EXPECT_FALSE(DrawKeyed(&empty, target.Dc(), 0, 0, 2, 1, 0, 0, 2, 1));
    EXPECT_FALSE(DrawStretched(&empty, target.Dc(), 0, 0, 2, 1, 0, 0, 2, 1));
    EXPECT_FALSE(DrawAtOrigin(&empty, target.Dc(), 2, 1));
    EXPECT_FALSE(DrawAlpha(nullptr, target.Dc(), 0, 0, 2, 1, 0, 0, 2, 1, 255));
    // DrawNineSlice returns nothing, so the unchanged row below is the check.
    DrawNineSlice(&empty, target.Dc(), {0, 0, 2, 1}, 0, 0, 0, 0, {true, true},
                  {ImageBlit::kAlpha, 255});
    EXPECT_EQ(target.Row(0), (Row{0xEE, 0xEE}));
}

TEST(ImageDraw, CreateRefusesEmptyAndOversizedPictures) {
    CDibImage image;
    EXPECT_FALSE(image.Create(0, 5, 32));
    EXPECT_FALSE(image.Create(5, -1, 32));
    EXPECT_FALSE(image.Create(CDibImage::kMaxSide + 1, 1, 32));
    EXPECT_FALSE(image.Create(10000, 10000, 32));
    // Each refused Create leaves the picture null.
    EXPECT_TRUE(image.IsNull());
}

}  // namespace
