// Menus as the system keeps them: loaded from the program's menu resources,
// pop-ups taken out of their bar, check marks and enabled states by command.
// The same source runs over port/ and over the real system in the twin.
#include "base/platform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kSettings = 149;
constexpr UINT kTray = 156;

// Loads from the executable's own module, which GetModuleHandleW(nullptr) returns.
HMENU Load(UINT id) {
    return LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
}

// The buffer starts zeroed, so a failed lookup gives an empty string. Text longer than 63
// characters is cut off.
std::wstring Text(HMENU menu, UINT item, UINT flags) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, item, text, 64, flags);
    return text;
}

TEST(Menus, ResourceLoadsAsABarWithOnePopUpOfItsCommands) {
    const struct {
        UINT id;
        const wchar_t* popup;
        std::vector<std::pair<UINT, std::wstring>> items;
    } cases[] = {
        {kSettings, L"设置", {{32774, L"刷新"}, {32778, L"清理缓存"}, {32776, L"开机启动"}}},
        {kTray, L"托盘", {{32781, L"打开"}, {32782, L"退出"}}},
    };
    for (const auto& c : cases) {
        const HMENU bar = Load(c.id);
        ASSERT_NE(bar, nullptr) << c.id;
        EXPECT_EQ(GetMenuItemCount(bar), 1);
        // An item that opens a pop-up has no command id and reads as (UINT)-1.
        EXPECT_EQ(GetMenuItemID(bar, 0), static_cast<UINT>(-1));
        EXPECT_EQ(Text(bar, 0, MF_BYPOSITION), c.popup);
        const HMENU popup = GetSubMenu(bar, 0);
        ASSERT_NE(popup, nullptr);
        // For a pop-up item, the low byte of the state holds the flags and the bits above it hold
        // the pop-up's item count. For the settings menu that means MF_POPUP and 3.
        EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) & 0xFF, static_cast<UINT>(MF_POPUP));
        EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION) >> 8, c.items.size());
        ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(c.items.size()));
        for (size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(GetMenuItemID(popup, static_cast<int>(i)), c.items[i].first);
            // The lookup by command id finds each item inside the pop-up.
            EXPECT_EQ(Text(popup, c.items[i].first, MF_BYCOMMAND), c.items[i].second);
            EXPECT_EQ(GetSubMenu(popup, static_cast<int>(i)), nullptr);
        }
        EXPECT_TRUE(DestroyMenu(bar));
    }
}

TEST(Menus, MissingMenuResourceGivesNoMenu) {
    EXPECT_EQ(Load(150), nullptr);
    // The failed load leaves ERROR_RESOURCE_NAME_NOT_FOUND as the last error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST(Menus, RemovedPopUpSurvivesItsBar) {
    const HMENU bar = Load(kSettings);
    const HMENU popup = GetSubMenu(bar, 0);
    // RemoveMenu takes the pop-up out of the bar without destroying it, so destroying the bar
    // afterwards leaves the pop-up with its three items.
    ASSERT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(bar), 0);
    ASSERT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_TRUE(IsMenu(popup));
    EXPECT_EQ(GetMenuItemCount(popup), 3);
    EXPECT_TRUE(DestroyMenu(popup));
    EXPECT_FALSE(IsMenu(popup));
}

TEST(Menus, DestroyingTheBarDestroysThePopUpsStillInIt) {
    const HMENU bar = Load(kTray);
    const HMENU popup = GetSubMenu(bar, 0);
    ASSERT_TRUE(DestroyMenu(bar));
    // A pop-up still attached to the bar is destroyed with it, so a second DestroyMenu on that
    // pop-up fails.
    EXPECT_FALSE(IsMenu(popup));
    EXPECT_FALSE(DestroyMenu(popup));
}

// Check and enable answer the state before the change; by command they find
// items inside pop-ups too; an unknown item answers -1 and changes nothing.
TEST(Menus, CheckAndEnableByCommandReturnThePreviousState) {
    const HMENU bar = Load(kSettings);
    const HMENU popup = GetSubMenu(bar, 0);
    const struct {
        HMENU menu;
        UINT item;
        UINT flags;
        DWORD checkWas;
    } cases[] = {
        {popup, 32776, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED},
        {popup, 32776, MF_BYCOMMAND | MF_CHECKED, MF_CHECKED},
        {bar, 32776, MF_BYCOMMAND | MF_UNCHECKED, MF_CHECKED},
        {popup, 1, MF_BYPOSITION | MF_CHECKED, MF_UNCHECKED},
        {popup, 99, MF_BYCOMMAND | MF_CHECKED, static_cast<DWORD>(-1)},
        {popup, 3, MF_BYPOSITION | MF_CHECKED, static_cast<DWORD>(-1)},
    };
    // The rows run in order. 32776 is first checked (it was unchecked) and then checked again (it
    // was already checked). It is then unchecked through the bar, since a lookup by command
    // searches pop-ups too. Position 1 is 32778, which gets checked. Command 99 and position 3
    // (past the last of items 0 to 2) answer -1.
    for (const auto& c : cases) EXPECT_EQ(CheckMenuItem(c.menu, c.item, c.flags), c.checkWas);
    EXPECT_EQ(GetMenuState(popup, 32776, MF_BYCOMMAND), static_cast<UINT>(MF_UNCHECKED));
    EXPECT_EQ(GetMenuState(popup, 32778, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(popup, 99, MF_BYCOMMAND), static_cast<UINT>(-1));

    // EnableMenuItem also returns the earlier state: the item was enabled, then grayed, then
    // enabled again.
    EXPECT_EQ(EnableMenuItem(popup, 32774, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(bar, 32774, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(popup, 32774, MF_BYCOMMAND | MF_DISABLED), MF_ENABLED);
    // MF_DISABLED is a state of its own, separate from MF_GRAYED, and it reads back alone.
    EXPECT_EQ(GetMenuState(popup, 32774, MF_BYCOMMAND), static_cast<UINT>(MF_DISABLED));
    EXPECT_EQ(EnableMenuItem(popup, 99, MF_BYCOMMAND | MF_GRAYED), -1);
    DestroyMenu(bar);
}

}  // namespace
