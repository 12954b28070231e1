// Notification-area icons on a Linux desktop. A desktop that shows such icons
// runs a status-notifier host, whose watcher owns a well-known name on the
// session bus; each icon is an item on the bus that registers with it. Each
// item has a bus connection of its own, so when the icon goes its connection
// closes and the host drops it.
#pragma once

#include <port/display.h>

#include <gio/gio.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>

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

    // GTK thread: shows a new icon or the icon's new look; takes it away.
    void Show(const TrayIconInfo& icon);
    void Remove(const TrayIconInfo& icon);

private:
    class Item;

    GDBusConnection* Bus();
    void WatchHost();

    std::mutex lock_;  // guards the session bus and what was said
    GDBusConnection* bus_ = nullptr;
    bool busTried_ = false;
    bool toldMissing_ = false;

    // GTK thread only.
    std::map<std::pair<HWND, UINT>, std::unique_ptr<Item>> items_;
    guint watch_ = 0;
    bool hostSeen_ = false;
};

}  // namespace port::driver
