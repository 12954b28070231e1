// Pop-up menus as GTK menus on a real X server: the menu's items as it holds
// them, at the point asked for, answering the item the user took.
#include "desktop_wait.h"
#include "gtk_widgets.h"
#include "tests/support/recording_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Command ids that the cases expect the items 刷新, 清理缓存 and 开机启动 to answer.
constexpr UINT kRefresh = 32774;
constexpr UINT kClean = 32778;
constexpr UINT kAutostart = 32776;

// The commands a window got.
std::vector<WPARAM> Commands(user_test::Recorder& recorder) {
    std::vector<WPARAM> commands;
    // Only WM_COMMAND messages are kept, in the order the recorder received them.
    for (const user_test::Received& r : recorder.All())
        if (r.message == WM_COMMAND) commands.push_back(r.wParam);
    return commands;
}

// A shown window to own the menus.
HWND ShownOwner(user_test::Recorder& recorder) {
    const HWND owner = recorder.Create(0, WS_POPUP, RECT{100, 100, 300, 200});
    ShowWindow(owner, SW_SHOW);
    return owner;
}

// The settings menu of the game window, detached from its bar.
struct SettingsMenu {
    HMENU popup = nullptr;
    SettingsMenu() {
        // Win32 DestroyMenu also destroys submenus. The first submenu is therefore detached from
        // the bar before the bar goes, and the destructor then owns it alone.
        const HMENU bar = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(149));
        popup = GetSubMenu(bar, 0);
        RemoveMenu(bar, 0, MF_BYPOSITION);
        DestroyMenu(bar);
    }
    ~SettingsMenu() { DestroyMenu(popup); }
};

struct ShownItem {
    std::string label;
    // This is true only for a check menu item that is active; plain items always read false.
    bool check = false;  // shown with a check mark
    bool sensitive = true;
};

std::vector<ShownItem> ItemsOf(GtkWidget* menu) {
    std::vector<ShownItem> items;
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* c = children; c != nullptr; c = c->next) {
        GtkWidget* item = GTK_WIDGET(c->data);
        // A separator has no label of its own and is recorded as "-".
        items.push_back(
            {GTK_IS_SEPARATOR_MENU_ITEM(item) ? "-" : gtk_menu_item_get_label(GTK_MENU_ITEM(item)),
             GTK_IS_CHECK_MENU_ITEM(item) &&
                 gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)),
             gtk_widget_get_sensitive(item) != FALSE});
    }
    g_list_free(children);
    return items;
}

// The user's ways out of a menu, each acted on the menu once it shows.
enum class Way { ActivateRefresh, ClickClean, EscapeKey, ClickOutside };

void Act(Way way, GtkWidget* menu) {
    switch (way) {
        case Way::ActivateRefresh:
            // The item is activated straight through the menu shell, with no pointer involved.
            // TRUE also deactivates the menu, so TrackPopupMenu returns.
            gtk_menu_shell_activate_item(GTK_MENU_SHELL(menu), Labelled(menu, "刷新"), TRUE);
            break;
        case Way::ClickClean: {
            GtkWidget* item = Labelled(menu, "清理缓存");
            GtkAllocation box;
            gtk_widget_get_allocation(item, &box);
            int x = 0, y = 0;
            // The item's allocation is relative to its GdkWindow. Adding that window's screen
            // origin gives the point on the screen where xdotool clicks the item's centre.
            gdk_window_get_origin(gtk_widget_get_window(item), &x, &y);
            RunTool("xdotool mousemove " + std::to_string(x + box.x + box.width / 2) + " " +
                    std::to_string(y + box.y + box.height / 2) + " click 1");
            break;
        }
        case Way::EscapeKey:
            RunTool("xdotool key Escape");
            break;
        case Way::ClickOutside:
            // This click is meant to land outside the menu, which opens at 300, 250.
            RunTool("xdotool mousemove 1000 700 click 1");
            break;
    }
}

TEST(GtkPopupMenu, ShowsTheItemsAtThePointAndAnswersTheChoice) {
    const struct {
        Way way;
        UINT answer;
    } cases[] = {
        {Way::ActivateRefresh, kRefresh},
        {Way::ClickClean, kClean},
        {Way::EscapeKey, 0},
        {Way::ClickOutside, 0},
    };
    user_test::Recorder recorder;
    const HWND owner = ShownOwner(recorder);
    // Each case gets a fresh menu and a fresh hook, because WhenShown acts only once.
    for (const auto& c : cases) {
        SettingsMenu menu;
        // This check mark is why items[2].check is expected true here, while the second test,
        // which sets none, expects false.
        CheckMenuItem(menu.popup, kAutostart, MF_CHECKED);
        std::vector<ShownItem> items;
        int x = -1, y = -1;
        // The hook's idle callback runs inside TrackPopupMenu's own loop. So items, x and y are
        // filled in by the time it returns.
        WhenShown(GTK_TYPE_MENU, [&](GtkWidget* shown) {
            items = ItemsOf(shown);
            // The menu's toplevel window must sit exactly at the point passed to TrackPopupMenu.
            gdk_window_get_origin(gtk_widget_get_window(gtk_widget_get_toplevel(shown)), &x, &y);
            Act(c.way, shown);
        });
        const UINT answer = static_cast<UINT>(TrackPopupMenu(
            menu.popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, 300, 250, 0, owner, nullptr));
        // The case index comes from the element's place in the array, for the failure messages.
        const int n = static_cast<int>(&c - cases);
        EXPECT_EQ(answer, c.answer) << "case " << n;
        EXPECT_EQ(x, 300) << "case " << n;
        EXPECT_EQ(y, 250) << "case " << n;
        ASSERT_EQ(items.size(), 3u) << "case " << n;
        EXPECT_EQ(items[0].label, "刷新");
        EXPECT_EQ(items[1].label, "清理缓存");
        EXPECT_EQ(items[2].label, "开机启动");
        EXPECT_FALSE(items[0].check || items[1].check);
        EXPECT_TRUE(items[2].check);
    }
    // Pumping after every case has run shows that TPM_RETURNCMD answers were not also posted to
    // the owner.
    recorder.Pump();
    EXPECT_TRUE(Commands(recorder).empty()) << "an answer returned is not posted as well";
}

// Without TPM_RETURNCMD the choice comes to the owner as WM_COMMAND; a greyed
// item shows but cannot be taken.
TEST(GtkPopupMenu, PostsTheChoiceAndGreysDisabledItems) {
    user_test::Recorder recorder;
    const HWND owner = ShownOwner(recorder);
    SettingsMenu menu;
    // The greyed item must still be listed, but with sensitive false.
    EnableMenuItem(menu.popup, kClean, MF_GRAYED);
    std::vector<ShownItem> items;
    WhenShown(GTK_TYPE_MENU, [&](GtkWidget* shown) {
        items = ItemsOf(shown);
        gtk_menu_shell_activate_item(GTK_MENU_SHELL(shown), Labelled(shown, "开机启动"), TRUE);
    });
    // Without TPM_RETURNCMD, TrackPopupMenu's return reports success rather than a command id.
    EXPECT_TRUE(TrackPopupMenu(menu.popup, TPM_RIGHTBUTTON, 300, 250, 0, owner, nullptr));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].sensitive);
    EXPECT_FALSE(items[1].sensitive);
    EXPECT_FALSE(items[2].check);
    // The command is posted, so the test waits for it to reach the recorder.
    EXPECT_TRUE(RunUntil([&] { return !Commands(recorder).empty(); }));
    EXPECT_EQ(Commands(recorder), std::vector<WPARAM>{kAutostart});
}

}  // namespace
