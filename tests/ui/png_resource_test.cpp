// Loading the skin pictures from the program's resources.
#include "ui/png_resource.h"

#include "tests/support/test_dib.h"

#include <gtest/gtest.h>

namespace {

// Handle of the test executable itself, whose resources hold the pictures. It is read once during
// static initialisation.
const HINSTANCE kModule = GetModuleHandleW(nullptr);

// Each id's expected width, height and bits per pixel after loading.
TEST(LoadPngResource, PngResourcesDecodeAndPremultiply) {
    struct Case {
        UINT id;
        int width, height, bpp;
    };
    const Case cases[] = {
        {170, 1200, 800, 32}, {183, 29, 30, 24}, {192, 42, 36, 8}, {187, 28, 27, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDibImage image;
        EXPECT_TRUE(LoadPngResource(kModule, &image, c.id));
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        EXPECT_EQ(image.GetBPP(), c.bpp);
    }
}

// After premultiplying, no colour channel may exceed its pixel's alpha. All 960,000 pixels are
// checked, and the first one that breaks the rule stops the test.
TEST(LoadPngResource, PremultipliedPixelsNeverExceedTheirAlpha) {
    CDibImage image;
    ASSERT_TRUE(LoadPngResource(kModule, &image, 170));
    for (int i = 0; i < 1200 * 800; ++i) {
        const std::uint32_t p = image.GetPixels()[i], a = p >> 24;
        ASSERT_LE((p >> 16) & 0xFF, a) << i;
        ASSERT_LE((p >> 8) & 0xFF, a) << i;
        ASSERT_LE(p & 0xFF, a) << i;
    }
}

// The test expects this load to report false while still leaving a filled 29 x 30, 24-bit picture.
TEST(LoadPngResource, BitmapResourceLoadsButReportsFalse) {
    CDibImage image;
    EXPECT_FALSE(LoadPngResource(kModule, &image, 220));
    ASSERT_FALSE(image.IsNull());
    EXPECT_EQ(image.GetWidth(), 29);
    EXPECT_EQ(image.GetHeight(), 30);
    EXPECT_EQ(image.GetBPP(), 24);
    EXPECT_EQ(image.GetPixels()[0], 0x00FF80FFu);
    EXPECT_EQ(image.GetPixels()[29 * 30 - 1], 0x00FF80FFu);
}

// The first load fills the target, so the empty image after the failed load shows that a missing
// id clears what was there.
TEST(LoadPngResource, MissingIdLeavesTheTargetEmpty) {
    CDibImage image;
    ASSERT_TRUE(LoadPngResource(kModule, &image, 183));
    EXPECT_FALSE(LoadPngResource(kModule, &image, 4242));
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(image.GetWidth(), 0);
}

// The skin is drawn over a zeroed target. Only every fifth column of every seventh row is
// compared.
TEST(DecodeSkinResource, SkinDrawnAtTheOriginIsRoundedAndBlended) {
    const HRSRC found = FindResourceW(kModule, MAKEINTRESOURCEW(170), L"PNG");
    ASSERT_NE(found, nullptr);
    CDibImage skin;
    ASSERT_TRUE(DecodeSkinResource(kModule, found, &skin));
    TestDib target(1200, 800, 0);
    DrawSkinAtOrigin(&skin, target.Dc());
    // Makes sure queued GDI drawing has reached the DIB memory before the pixels are read.
    GdiFlush();
    CDibImage straight;
    ASSERT_TRUE(LoadPngResource(kModule, &straight, 170));
    // Over a transparent black target the result is the rounded premultiplied
    // skin itself; it differs from the truncated one only by rounding.
    int differences = 0;
    for (int y = 0; y < 800; y += 7)
        for (int x = 0; x < 1200; x += 5) {
            const std::uint32_t drawn = target.At(x, y),
                                truncated = straight.GetPixels()[y * 1200 + x];
            ASSERT_EQ(drawn, skin.GetPixels()[y * 1200 + x]) << x << "," << y;
            // Alpha must match the truncated load exactly. Each colour channel may be at most 1
            // higher, which is the only difference rounding can make.
            ASSERT_EQ(drawn >> 24, truncated >> 24);
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = int((drawn >> shift) & 0xFF) - int((truncated >> shift) & 0xFF);
                ASSERT_TRUE(d == 0 || d == 1) << x << "," << y;
                differences += d;
            }
        }
    // A total above zero shows that rounding changed at least one sampled channel, so the two
    // paths really differ.
    EXPECT_GT(differences, 0);
}

TEST(DecodeSkinResource, NothingToDecodeIsFalse) {
    CDibImage skin;
    // A null resource handle is refused, and the skin stays empty.
    EXPECT_FALSE(DecodeSkinResource(kModule, nullptr, &skin));
    EXPECT_TRUE(skin.IsNull());
}

}  // namespace
