// The menu of a notification-area icon as the desktop's host shows it itself,
// exported on the icon's bus connection (com.canonical.dbusmenu). Its items are
// those of the menu the program pops up at a right click on the icon: they are
// asked of the program when the host is about to show them, and an item the
// host's user chooses is the program's choice in that pop-up.
#pragma once

#include <port/display.h>

#include <gio/gio.h>

#include <functional>
#include <vector>

namespace port::driver {

class TrayMenu {
public:
    static constexpr char kPath[] = "/MenuBar";

    // `ask(choose)` right-clicks the icon: the pop-up the program opens answers
    // `choose` (0: dismissed); the items that pop-up had come back.
    using Ask = std::function<std::vector<MenuItemInfo>(UINT choose)>;
    TrayMenu(GDBusConnection* connection, Ask ask);
    TrayMenu(const TrayMenu&) = delete;
    TrayMenu& operator=(const TrayMenu&) = delete;
    ~TrayMenu();

private:
    static void OnMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                         const gchar* method, GVariant* parameters,
                         GDBusMethodInvocation* invocation, gpointer self);
    static GVariant* OnProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                const gchar* name, GError**, gpointer self);

    // Asks the program for its items again; true when they changed.
    bool Refresh();
    bool Known(gint32 id) const;
    GVariant* Layout(gint32 id, GVariant* names) const;
    GVariant* Properties(gint32 id, GVariant* names) const;
    // Chooses the item after the host's call has its answer.
    void Choose(gint32 id);

    GDBusConnection* const connection_;
    const Ask ask_;
    guint object_ = 0;
    std::vector<MenuItemInfo> items_;  // item n has the id n + 1; the menu is 0
    bool asked_ = false;
    guint32 revision_ = 1;
    guint choosing_ = 0;  // the pending choice's source
};

}  // namespace port::driver
