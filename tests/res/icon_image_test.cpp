// The icon handle leads the display driver to the 32 x 32 picture and to every
// size of the icon.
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

TEST(IconImage, EverySizeOfTheResourceForTheDesktopToChooseFrom) {
    const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(151));
    const std::vector<const port::Surface*> sizes = port::res::IconSizes(icon);
    std::vector<int> widths;
    for (const port::Surface* size : sizes) {
        EXPECT_EQ(size->width, size->height);
        widths.push_back(size->width);
    }
    EXPECT_EQ(widths, (std::vector<int>{16, 32, 48}));
    // The standard size is one of them, not a picture of its own.
    EXPECT_EQ(sizes[1]->pixels, port::res::IconImage(icon)->pixels);
}

TEST(IconImage, UnknownHandlesHaveNoPicture) {
    int notAnIcon = 0;
    EXPECT_EQ(port::res::IconImage(reinterpret_cast<HICON>(&notAnIcon)), nullptr);
    EXPECT_EQ(port::res::IconImage(nullptr), nullptr);
    EXPECT_TRUE(port::res::IconSizes(nullptr).empty());
}

}  // namespace
