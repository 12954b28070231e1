// The class and tray icon.
#include "base/platform.h"

#include <gtest/gtest.h>

namespace {

TEST(IconResources, ProgramIconIsSharedAndMissingOnesAreNull) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    const HICON icon = LoadIconW(module, MAKEINTRESOURCEW(151));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(151)), icon);
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(152)), nullptr);
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(183)), nullptr);  // a picture, not an icon
}

}  // namespace
