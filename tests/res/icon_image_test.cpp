// The icon handle leads the display driver to the 32 x 32 picture.
#include <port/windows.h>

#include "res/icon_image.h"

#include <gtest/gtest.h>

namespace {

TEST(IconImage, StandardSizeWithTransparentCornersAndOpaqueMiddle) {
    const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(151));
    const port::Surface* image = port::res::IconImage(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    EXPECT_EQ(image->Row(0)[0] >> 24, 0u);
    EXPECT_EQ(image->Row(16)[16] >> 24, 255u);
}

TEST(IconImage, UnknownHandlesHaveNoPicture) {
    int notAnIcon = 0;
    EXPECT_EQ(port::res::IconImage(reinterpret_cast<HICON>(&notAnIcon)), nullptr);
    EXPECT_EQ(port::res::IconImage(nullptr), nullptr);
}

}  // namespace
