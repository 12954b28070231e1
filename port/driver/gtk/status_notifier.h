// Notification-area icons on a Linux desktop. A desktop that shows such icons
// runs a status-notifier host, whose watcher owns a well-known name on the
// session bus; each icon is an item on the bus that registers with it, and its
// menu is exported beside it for the host to show. Each item has a bus
// connection of its own, so when the icon goes its connection closes and the
// host drops it.
#pragma once

#include <port/display.h>

#include <gio/gio.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace port::driver {

class StatusNotifier {
public:
    StatusNotifier();
    StatusNotifier(const StatusNotifier&) = delete;
    StatusNotifier& operator=(const StatusNotifier&) = delete;
    ~StatusNotifier();

    // Any thread: whether the desktop has a host to show the icons. Where it has
    // none, says so once.
    bool HostPresent();

    // GTK thread: shows a new icon or the icon's new look; takes it away. A new
    // icon is shown only once the watcher lists it and a host runs to show it:
    // false, said once, where not.
    bool Show(const TrayIconInfo& icon);
    void Remove(const TrayIconInfo& icon);

    // GTK thread: the pop-up menu the program opens while the host asks for an
    // icon's menu is not shown; its items are taken and the host's choice is the
    // answer. Nothing while no host asks.
    std::optional<UINT> AnswerPopup(const std::vector<MenuItemInfo>& items);

private:
    class Item;

    GDBusConnection* Bus();
    void WatchHost();
    void SayMissing(const char* why);
    // Right-clicks the icon for its menu, choosing `command` in it (0: none).
    std::vector<MenuItemInfo> AskMenu(const TrayIconInfo& icon, UINT command);

    std::mutex lock_;  // guards the session bus and what was said
    GDBusConnection* bus_ = nullptr;
    bool busTried_ = false;
    bool toldMissing_ = false;

    // GTK thread only.
    std::map<std::pair<HWND, UINT>, std::unique_ptr<Item>> items_;
    guint watch_ = 0;
    std::string watcherOwner_;  // the watcher's unique name, "-" once it went
    struct MenuAsked {
        UINT choose = 0;
        std::vector<MenuItemInfo> items;
    };
    MenuAsked* asking_ = nullptr;  // while a host's question is with the program
};

}  // namespace port::driver
