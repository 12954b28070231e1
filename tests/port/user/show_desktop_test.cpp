// The shell automation object's desktop toggle: what "/ShowDeskTop" runs.
#include "tests/support/recording_window.h"

#include <gtest/gtest.h>

using user_test::Recorder;

namespace {

// ASSERT_ failures return only from Toggle, not from the calling test; Release returning 0 checks
// that no other reference to the shell object is left between toggles.
void Toggle() {
    IShellDispatch4* shell = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Shell, nullptr, CLSCTX_ALL, IID_IShellDispatch4,
                               reinterpret_cast<void**>(&shell)),
              S_OK);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->ToggleDesktop(), S_OK);
    EXPECT_EQ(shell->Release(), 0u);
}

}  // namespace

TEST(ShowDesktop, MinimisesShownWindowsAndRestoresThem) {
    Recorder rec;
    HWND shown = rec.Create(0, WS_POPUP | WS_VISIBLE, {10, 10, 110, 110});
    HWND hidden = rec.Create(0, WS_POPUP, {20, 20, 120, 120});

    // The first toggle minimises only windows that are shown; the hidden one stays hidden and is
    // not made iconic.
    Toggle();
    EXPECT_TRUE(IsIconic(shown));
    EXPECT_FALSE(IsIconic(hidden));
    EXPECT_FALSE(IsWindowVisible(hidden));

    // The second toggle restores the shown window to visible and not iconic, and leaves the hidden
    // one hidden.
    Toggle();
    EXPECT_FALSE(IsIconic(shown));
    EXPECT_TRUE(IsWindowVisible(shown));
    EXPECT_FALSE(IsWindowVisible(hidden));
    DestroyWindow(shown);
    DestroyWindow(hidden);
}

TEST(ShowDesktop, UnknownClassIsNotRegistered) {
    const CLSID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    // The out pointer is set to a non-null value first, so the test can see that a failed
    // CoCreateInstance clears it.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(other, nullptr, CLSCTX_ALL, IID_IShellDispatch4, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
}
