// The menus are embedded as parsed items, ready for the menu functions.
#include "res/resource_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the menu table that the resource build embeds, one menu id at a time, by flattening each
// menu into items of depth, popup flag, command and text and comparing them with what the settings
// and tray menus should hold. It also checks that ids without a menu find nothing. Items is the
// shared step both menu tests go through.
struct Item {
    int depth;
    bool popup;
    UINT command;
    std::wstring text;
    // Lets EXPECT_EQ compare whole vectors of items and print where they differ.
    bool operator==(const Item& o) const {
        return depth == o.depth && popup == o.popup && command == o.command && text == o.text;
    }
};

std::vector<Item> Items(WORD id) {
    std::vector<Item> items;
    const port::res::MenuEntry* menu = port::res::FindMenuEntry(id);
    // A missing menu gives an empty list, so the comparison in the test fails and shows the
    // expected items.
    if (menu == nullptr) return items;
    for (std::size_t i = 0; i < menu->count; ++i) {
        const port::res::MenuItemEntry& e = menu->items[i];
        // Item has no separator field, so a separator would otherwise look like an ordinary item
        // with empty text.
        EXPECT_FALSE(e.separator);
        items.push_back({e.depth, e.popup, e.command, e.text});
    }
    return items;
}

TEST(MenuTable, SettingsMenuHasItsThreeCommands) {
    const std::vector<Item> expected = {{0, true, 0, L"设置"},
                                        {1, false, 32774, L"刷新"},
                                        {1, false, 32778, L"清理缓存"},
                                        {1, false, 32776, L"开机启动"}};
    EXPECT_EQ(Items(149), expected);
}

TEST(MenuTable, TrayMenuOpensAndQuits) {
    const std::vector<Item> expected = {
        {0, true, 0, L"托盘"}, {1, false, 32781, L"打开"}, {1, false, 32782, L"退出"}};
    EXPECT_EQ(Items(156), expected);
}

TEST(MenuTable, OtherIdsHaveNoMenu) {
    EXPECT_EQ(port::res::FindMenuEntry(150), nullptr);
    EXPECT_EQ(port::res::FindMenuEntry(151), nullptr);
}

}  // namespace
