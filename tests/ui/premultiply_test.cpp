// Premultiplying for per-pixel-alpha blits: truncating for the controls'
// pictures, rounding for the layered skin.
#include "ui/png_resource.h"

#include <gtest/gtest.h>

namespace {

// One input pixel with its expected result after truncating and after rounding.
struct Case {
    std::uint32_t before, truncated, rounded;
};

TEST(Premultiply, ChannelsScaleByAlphaTruncatedOrRounded) {
    // Bytes are alpha, red, green, blue from the high end. In the last case, alpha 1 scales 255 to
    // 255 * 1 / 255 = 1 both ways.
    const Case cases[] = {
        {0x80326419, 0x8019320C, 0x8019320D},  // B 25: 12.5 truncates to 12, rounds to 13
        {0x80FFFFFF, 0x80808080, 0x80808080},  // white at half alpha: 128 either way
        {0x80010101, 0x80000000, 0x80010101},  // channel 1, alpha 128: 0 truncated, 1 rounded
        {0x00FFFFFF, 0x00000000, 0x00000000},  // fully transparent becomes black
        {0xFF123456, 0xFF123456, 0xFF123456},  // opaque stays
        {0x01FFFFFF, 0x01010101, 0x01010101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.before);
        CDibImage truncated, rounded;
        ASSERT_TRUE(truncated.Create(1, 1, 32));
        ASSERT_TRUE(rounded.Create(1, 1, 32));
        // Both images start from the same pixel, so the two results differ only by the method.
        truncated.GetPixels()[0] = rounded.GetPixels()[0] = c.before;
        // An empty clear rectangle means no pixel is cleared.
        EXPECT_TRUE(PremultiplyAlpha(&truncated, RECT{0, 0, 0, 0}));
        EXPECT_TRUE(PremultiplyAlphaRounded(&rounded));
        EXPECT_EQ(truncated.GetPixels()[0], c.truncated);
        EXPECT_EQ(rounded.GetPixels()[0], c.rounded);
    }
}

// Every channel value under every alpha, through the vectorised loops and their
// pixel-at-a-time tails alike: rows of 259 pixels (alpha = the row's number),
// each channel a different function of the column.
TEST(Premultiply, EveryChannelUnderEveryAlphaMatchesTheDivision) {
    // The 257 rows wrap through y & 0xFF, so rows 0 to 255 cover every alpha and row 256 repeats
    // alpha 0.
    constexpr int kWidth = 259, kHeight = 257;
    // Blue is the column value c, red is 255 - c, and green is c * 7 taken mod 256. Because 7 is
    // odd, green also takes every value from 0 to 255. Columns 256 to 258 wrap c back to 0 to 2.
    const auto pixelAt = [](int x, int y) {
        const std::uint32_t c = static_cast<std::uint32_t>(x) & 0xFF;
        return (static_cast<std::uint32_t>(y & 0xFF) << 24) | ((255 - c) << 16) |
               (((c * 7) & 0xFF) << 8) | c;
    };
    // Reference results: truncating divides the product by 255, and rounding adds 127 first. For
    // example, 25 * 128 = 3200 gives 12 truncated and 3327 / 255 = 13 rounded.
    const auto expected = [&](int x, int y, bool round) {
        const std::uint32_t p = pixelAt(x, y), a = p >> 24;
        std::uint32_t result = a << 24;
        for (int shift : {0, 8, 16}) {
            const std::uint32_t product = ((p >> shift) & 0xFF) * a;
            result |= (round ? (product + 127) / 255 : product / 255) << shift;
        }
        return result;
    };
    CDibImage truncated, rounded;
    ASSERT_TRUE(truncated.Create(kWidth, kHeight, 32));
    ASSERT_TRUE(rounded.Create(kWidth, kHeight, 32));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            truncated.GetPixels()[y * kWidth + x] = rounded.GetPixels()[y * kWidth + x] =
                pixelAt(x, y);
    }
    ASSERT_TRUE(PremultiplyAlpha(&truncated, RECT{0, 0, 0, 0}));
    ASSERT_TRUE(PremultiplyAlphaRounded(&rounded));
    int wrong = 0;
    // Both loops stop after ten mismatches, which keeps the failure output short.
    for (int y = 0; y < kHeight && wrong < 10; ++y) {
        for (int x = 0; x < kWidth && wrong < 10; ++x) {
            const std::uint32_t t = truncated.GetPixels()[y * kWidth + x];
            const std::uint32_t r = rounded.GetPixels()[y * kWidth + x];
            if (t != expected(x, y, false) || r != expected(x, y, true)) {
                ++wrong;
                ADD_FAILURE() << std::hex << "pixel " << pixelAt(x, y) << ": truncated " << t
                              << " rounded " << r;
            }
        }
    }
}

TEST(Premultiply, BlueGreenRedAlphaExample) {
    CDibImage image;
    ASSERT_TRUE(image.Create(1, 1, 32));
    // The expected channels are 200 * 128 / 255 = 100.4 truncated to 100, 100 * 128 / 255 = 50.2
    // truncated to 50, and 50 * 128 / 255 = 25.1 truncated to 25.
    image.GetPixels()[0] = 0x80326400 | 200;  // B 200, G 100, R 50, A 128
    ASSERT_TRUE(PremultiplyAlpha(&image, RECT{0, 0, 0, 0}));
    EXPECT_EQ(image.GetPixels()[0], 0x80193264u);  // B 100, G 50, R 25
}

TEST(Premultiply, ClearRectangleBecomesTransparentBlack) {
    CDibImage image;
    ASSERT_TRUE(image.Create(3, 2, 32));
    for (int i = 0; i < 6; ++i) image.GetPixels()[i] = 0xFF102030;
    // In a 3-wide picture, the rectangle covers indices 0 and 1 of the top row. Those pixels
    // become zero, alpha included. The opaque pixels elsewhere are unchanged by premultiplying.
    ASSERT_TRUE(PremultiplyAlpha(&image, RECT{0, 0, 2, 1}));
    const std::uint32_t expected[] = {0, 0, 0xFF102030, 0xFF102030, 0xFF102030, 0xFF102030};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(image.GetPixels()[i], expected[i]) << i;
    // A rectangle reaching outside the picture clears only what lies inside.
    ASSERT_TRUE(PremultiplyAlpha(&image, RECT{2, 1, 10, 10}));
    // Clipped to the 3 x 2 picture, the rectangle covers only column 2 of row 1, which is index 1
    // * 3 + 2 = 5.
    EXPECT_EQ(image.GetPixels()[5], 0u);
    EXPECT_EQ(image.GetPixels()[4], 0xFF102030u);
}

TEST(Premultiply, PicturesWithoutAlphaAreLeftAlone) {
    // Pictures of 8 and 24 bits are refused by both functions, and their pixel is left as it was.
    // An empty image is refused too.
    for (int bpp : {8, 24}) {
        CDibImage image;
        ASSERT_TRUE(image.Create(1, 1, bpp));
        image.GetPixels()[0] = 0x00C86432;
        EXPECT_FALSE(PremultiplyAlpha(&image, RECT{0, 0, 1, 1}));
        EXPECT_FALSE(PremultiplyAlphaRounded(&image));
        EXPECT_EQ(image.GetPixels()[0], 0x00C86432u);
    }
    CDibImage empty;
    EXPECT_FALSE(PremultiplyAlpha(&empty, RECT{0, 0, 0, 0}));
    EXPECT_FALSE(PremultiplyAlphaRounded(&empty));
}

}  // namespace
