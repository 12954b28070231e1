// Pop-up menus as GTK menus at the point the program asks for, answering the
// command chosen (0 when the menu was dismissed).
#include "driver/gtk/gtk_driver.h"
#include "driver/gtk/menu_label.h"

#include <utility>

namespace port::driver {

namespace {

// The menu being shown: the command of the item activated, handed on once the
// menu is down.
struct Tracking {
    GtkDriver::Answer answer;
    UINT chosen = 0;
};

GtkWidget* ItemFor(const MenuItemInfo& item, Tracking* tracking) {
    if (item.separator) return gtk_separator_menu_item_new();
    const std::string label = MnemonicLabel(item.text);
    GtkWidget* widget = item.checked ? gtk_check_menu_item_new_with_mnemonic(label.c_str())
                                     : gtk_menu_item_new_with_mnemonic(label.c_str());
    if (item.checked) gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), TRUE);
    // A pop-up item opens no menu here: the items of its menu are not handed to
    // the driver, so it shows greyed rather than as a command.
    gtk_widget_set_sensitive(widget, item.enabled && !item.popup);
    if (!item.popup) {
        g_object_set_data(G_OBJECT(widget), "command", GUINT_TO_POINTER(item.command));
        g_signal_connect(widget, "activate", G_CALLBACK(+[](GtkMenuItem* self, gpointer data) {
                             static_cast<Tracking*>(data)->chosen =
                                 GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(self), "command"));
                         }),
                         tracking);
    }
    return widget;
}

// The menu is down (chosen or dismissed). The item's "activate" comes after
// the menu's "deactivate", so the answer waits for the events being handled.
void OnDeactivate(GtkMenuShell* menu, gpointer data) {
    g_idle_add_full(
        G_PRIORITY_HIGH_IDLE,
        [](gpointer menu) {
            auto* tracking = static_cast<Tracking*>(g_object_get_data(G_OBJECT(menu), "tracking"));
            tracking->answer(static_cast<int>(tracking->chosen));
            gtk_widget_destroy(GTK_WIDGET(menu));
            return G_SOURCE_REMOVE;
        },
        g_object_ref(menu), g_object_unref);
}

GtkWidget* ShowMenu(GtkDriver::Answer answer, POINT at, const std::vector<MenuItemInfo>& items) {
    GtkWidget* menu = gtk_menu_new();
    auto* tracking = new Tracking{std::move(answer)};
    g_object_set_data_full(G_OBJECT(menu), "tracking", tracking,
                           [](gpointer data) { delete static_cast<Tracking*>(data); });
    for (const MenuItemInfo& item : items)
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), ItemFor(item, tracking));
    gtk_widget_show_all(menu);
    g_signal_connect(menu, "deactivate", G_CALLBACK(OnDeactivate), nullptr);

    // The menu takes the pointer and keyboard as a menu opened by a click does:
    // it needs an event to say which pointer, and the click that asked for it
    // has long become a window message.
    GdkWindow* root = gdk_get_default_root_window();
    GdkEvent* trigger = gdk_event_new(GDK_BUTTON_PRESS);
    trigger->button.window = GDK_WINDOW(g_object_ref(root));
    trigger->button.time = GDK_CURRENT_TIME;
    gdk_event_set_device(
        trigger, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    const GdkRectangle point{at.x, at.y, 1, 1};
    gtk_menu_popup_at_rect(GTK_MENU(menu), root, &point, GDK_GRAVITY_NORTH_WEST,
                           GDK_GRAVITY_NORTH_WEST, trigger);
    gdk_event_free(trigger);
    return menu;
}

}  // namespace

UINT GtkDriver::TrackPopupMenu(HWND, POINT at, UINT, const std::vector<MenuItemInfo>& items) {
    // The menu of a tray icon that the desktop's host shows itself.
    if (RunsEventsHere())
        if (const std::optional<UINT> chosen = tray_.AnswerPopup(items)) return *chosen;
    return static_cast<UINT>(
        Modal([at, items](Answer answer) { return ShowMenu(std::move(answer), at, items); }, 0));
}

}  // namespace port::driver
