#include "driver/gtk/status_notifier.h"

#include "driver/gtk/gtk_driver.h"
#include "driver/gtk/tray_menu.h"
#include "res/icon_image.h"
#include "shell/notify_icons.h"
#include "sys/text_convert.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace port::driver {

namespace {

constexpr char kWatcher[] = "org.kde.StatusNotifierWatcher";
constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
constexpr char kItemPath[] = "/StatusNotifierItem";
constexpr char kWatcherPath[] = "/StatusNotifierWatcher";
// How long the program waits for the watcher to take a new icon.
constexpr int kWatcherTimeoutMs = 5000;

constexpr char kItemXml[] = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <method name="Activate"><arg name="x" type="i"/><arg name="y" type="i"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i"/><arg name="y" type="i"/></method>
    <method name="ContextMenu"><arg name="x" type="i"/><arg name="y" type="i"/></method>
    <method name="Scroll"><arg name="delta" type="i"/><arg name="orientation" type="s"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewToolTip"/>
  </interface>
</node>)xml";

GDBusInterfaceInfo* ItemInterface() {
    static GDBusNodeInfo* const node = g_dbus_node_info_new_for_xml(kItemXml, nullptr);
    return node->interfaces[0];
}

// The icon's pixels in all its sizes, as the host takes them: ARGB, 32 bits in
// network byte order.
GVariant* Pixmaps(HICON icon) {
    GVariantBuilder pixmaps;
    g_variant_builder_init(&pixmaps, G_VARIANT_TYPE("a(iiay)"));
    for (const Surface* image : port::res::IconSizes(icon)) {
        std::vector<guchar> argb;
        argb.reserve(image->pixels.size() * 4);
        for (const std::uint32_t p : image->pixels)  // 0xAARRGGBB as stored
            argb.insert(argb.end(), {static_cast<guchar>(p >> 24), static_cast<guchar>(p >> 16),
                                     static_cast<guchar>(p >> 8), static_cast<guchar>(p)});
        g_variant_builder_add(
            &pixmaps, "(ii@ay)", image->width, image->height,
            g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1));
    }
    return g_variant_builder_end(&pixmaps);
}

GVariant* NoPixmaps() {
    return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0);
}

const char* ProgramName() {
    return g_get_prgname() ? g_get_prgname() : "client";
}

GVariant* Property(const TrayIconInfo& icon, const char* name) {
    const std::string tip = port::Utf8FromWide(icon.tip);
    if (std::strcmp(name, "Category") == 0) return g_variant_new_string("ApplicationStatus");
    if (std::strcmp(name, "Id") == 0) return g_variant_new_string(ProgramName());
    if (std::strcmp(name, "Title") == 0) return g_variant_new_string(tip.c_str());
    if (std::strcmp(name, "Status") == 0) return g_variant_new_string("Active");
    // The program's icon is installed in the icon theme under its name; a host
    // whose theme lacks it shows the pixmaps.
    if (std::strcmp(name, "IconName") == 0) return g_variant_new_string(ProgramName());
    if (std::strcmp(name, "IconPixmap") == 0) return Pixmaps(icon.icon);
    if (std::strcmp(name, "ToolTip") == 0)
        return g_variant_new("(s@a(iiay)ss)", ProgramName(), Pixmaps(icon.icon), tip.c_str(), "");
    if (std::strcmp(name, "ItemIsMenu") == 0) return g_variant_new_boolean(FALSE);
    if (std::strcmp(name, "Menu") == 0) return g_variant_new_object_path(TrayMenu::kPath);
    if (std::strcmp(name, "WindowId") == 0) return g_variant_new_int32(0);
    if (std::strstr(name, "Pixmap") != nullptr) return NoPixmaps();
    return g_variant_new_string("");  // overlay and attention icons, icon theme path: none
}

// Whether the watcher's list holds the service: entries are the service's
// name, with the item's path after it or not.
bool Listed(GVariant* list, const char* service) {
    const std::string name = service;
    GVariantIter it;
    g_variant_iter_init(&it, list);
    const gchar* entry = nullptr;
    while (g_variant_iter_next(&it, "&s", &entry)) {
        const std::string e = entry;
        if (e == name || e.rfind(name + "/", 0) == 0) return true;
    }
    return false;
}

GVariant* WatcherProperty(GDBusConnection* connection, const char* name) {
    GVariant* reply = g_dbus_connection_call_sync(
        connection, kWatcher, kWatcherPath, "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", kWatcher, name), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE,
        kWatcherTimeoutMs, nullptr, nullptr);
    if (reply == nullptr) return nullptr;
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    g_variant_unref(reply);
    return value;
}

// The mouse messages a click of the host stands for, as Windows sends them.
std::vector<UINT> ClicksOf(const char* method) {
    if (std::strcmp(method, "Activate") == 0) return {WM_LBUTTONDOWN, WM_LBUTTONUP};
    if (std::strcmp(method, "SecondaryActivate") == 0) return {WM_MBUTTONDOWN, WM_MBUTTONUP};
    if (std::strcmp(method, "ContextMenu") == 0) return {WM_RBUTTONDOWN, WM_RBUTTONUP};
    return {};
}

}  // namespace

// One icon on the bus: its own connection, the item and its menu on it.
class StatusNotifier::Item {
public:
    // Null, said on stderr, when the session bus takes no new connection.
    static std::unique_ptr<Item> Open(StatusNotifier* tray, const TrayIconInfo& icon) {
        GError* error = nullptr;
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        GDBusConnection* connection = address == nullptr
                                          ? nullptr
                                          : g_dbus_connection_new_for_address_sync(
                                                address,
                                                static_cast<GDBusConnectionFlags>(
                                                    G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                    G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                                nullptr, nullptr, &error);
        g_free(address);
        if (connection == nullptr) {
            std::fprintf(stderr, "the tray icon is not shown: %s\n", error->message);
            g_error_free(error);
            return nullptr;
        }
        return std::unique_ptr<Item>(new Item(tray, connection, icon));
    }

    ~Item() {
        menu_.reset();
        g_dbus_connection_unregister_object(connection_, object_);
        // The host drops an item whose connection is gone.
        g_dbus_connection_close(connection_, nullptr, nullptr, nullptr);
        g_object_unref(connection_);
    }

    void Update(const TrayIconInfo& icon) {
        const bool newIcon = icon.icon != shown_->icon;
        const bool newTip = icon.tip != shown_->tip;
        *shown_ = icon;
        if (newIcon) Emit("NewIcon");
        if (newTip) {
            Emit("NewTitle");
            Emit("NewToolTip");
        }
    }

    // Registers with the watcher and waits for its answer: true once the
    // watcher lists the item and says a host runs to show it, else why not.
    bool Register(std::string* why) {
        const char* service = g_dbus_connection_get_unique_name(connection_);
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_sync(
            connection_, kWatcher, kWatcherPath, kWatcher, "RegisterStatusNotifierItem",
            g_variant_new("(s)", service), nullptr, G_DBUS_CALL_FLAGS_NONE, kWatcherTimeoutMs,
            nullptr, &error);
        if (reply == nullptr) {
            *why = std::string("the status-notifier watcher did not take it: ") + error->message;
            g_error_free(error);
            return false;
        }
        g_variant_unref(reply);
        GVariant* hosted = WatcherProperty(connection_, "IsStatusNotifierHostRegistered");
        const bool host = hosted != nullptr &&
                          g_variant_is_of_type(hosted, G_VARIANT_TYPE_BOOLEAN) &&
                          g_variant_get_boolean(hosted);
        if (hosted != nullptr) g_variant_unref(hosted);
        GVariant* items = WatcherProperty(connection_, "RegisteredStatusNotifierItems");
        const bool listed = items != nullptr &&
                            g_variant_is_of_type(items, G_VARIANT_TYPE_STRING_ARRAY) &&
                            Listed(items, service);
        if (items != nullptr) g_variant_unref(items);
        if (!host) *why = "no status-notifier host runs to show it";
        if (host && !listed) *why = "the status-notifier watcher does not list it";
        return host && listed;
    }

    // Registers with a watcher that started again, without waiting.
    void RegisterAgain() {
        g_dbus_connection_call(connection_, kWatcher, kWatcherPath, kWatcher,
                               "RegisterStatusNotifierItem",
                               g_variant_new("(s)", g_dbus_connection_get_unique_name(connection_)),
                               nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
    }

private:
    Item(StatusNotifier* tray, GDBusConnection* connection, const TrayIconInfo& icon)
        : connection_(connection), shown_(new TrayIconInfo(icon)) {
        static const GDBusInterfaceVTable vtable{&OnMethod, &OnProperty, nullptr, {}};
        // The registration owns what its calls read: a call already on its way
        // when the icon goes still finds it.
        object_ = g_dbus_connection_register_object(
            connection_, kItemPath, ItemInterface(), &vtable, shown_,
            [](gpointer data) { delete static_cast<TrayIconInfo*>(data); }, nullptr);
        menu_ = std::make_unique<TrayMenu>(
            connection_, [this, tray](UINT choose) { return tray->AskMenu(*shown_, choose); });
    }

    void Emit(const char* signal) {
        g_dbus_connection_emit_signal(connection_, nullptr, kItemPath, kItemInterface, signal,
                                      nullptr, nullptr);
    }

    static void OnMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                         const gchar* method, GVariant* parameters,
                         GDBusMethodInvocation* invocation, gpointer data) {
        const TrayIconInfo icon = *static_cast<TrayIconInfo*>(data);
        const std::vector<UINT> clicks = ClicksOf(method);
        if (!clicks.empty()) {
            // The pointer is on the icon: what the program asks of the cursor's
            // place (a menu at it) is answered from there.
            gint x = 0, y = 0;
            g_variant_get(parameters, "(ii)", &x, &y);
            if (x != 0 || y != 0) SetCursorPos(x, y);
        }
        for (const UINT click : clicks) port::shell::NotifyIconClicked(icon.hwnd, icon.id, click);
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }

    static GVariant* OnProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                const gchar* name, GError**, gpointer data) {
        return Property(*static_cast<TrayIconInfo*>(data), name);
    }

    GDBusConnection* connection_;
    TrayIconInfo* shown_;  // the registration's
    guint object_ = 0;
    std::unique_ptr<TrayMenu> menu_;
};

StatusNotifier::StatusNotifier() = default;

StatusNotifier::~StatusNotifier() {
    items_.clear();
    if (watch_ != 0) g_bus_unwatch_name(watch_);
    if (bus_ != nullptr) g_object_unref(bus_);
}

GDBusConnection* StatusNotifier::Bus() {
    std::lock_guard<std::mutex> hold(lock_);
    if (!busTried_) {
        busTried_ = true;
        bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        // The desktop's session ending is no reason for the program to end.
        if (bus_ != nullptr) g_dbus_connection_set_exit_on_close(bus_, FALSE);
    }
    return bus_;
}

void StatusNotifier::SayMissing(const char* why) {
    std::lock_guard<std::mutex> hold(lock_);
    if (!toldMissing_) std::fprintf(stderr, "the tray icon is not shown: %s\n", why);
    toldMissing_ = true;
}

bool StatusNotifier::HostPresent() {
    gboolean present = FALSE;
    if (GDBusConnection* bus = Bus()) {
        GVariant* reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", g_variant_new("(s)", kWatcher), G_VARIANT_TYPE("(b)"),
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (reply != nullptr) {
            g_variant_get(reply, "(b)", &present);
            g_variant_unref(reply);
        }
    }
    if (!present) SayMissing("no status-notifier host on this desktop");
    return present;
}

bool StatusNotifier::Show(const TrayIconInfo& icon) {
    const auto key = std::make_pair(icon.hwnd, icon.id);
    if (const auto it = items_.find(key); it != items_.end()) {
        it->second->Update(icon);
        return true;
    }
    if (!HostPresent()) return false;
    std::unique_ptr<Item> item = Item::Open(this, icon);
    if (item == nullptr) return false;
    std::string why;
    if (!item->Register(&why)) {
        SayMissing(why.c_str());
        return false;
    }
    items_[key] = std::move(item);
    WatchHost();
    return true;
}

void StatusNotifier::Remove(const TrayIconInfo& icon) {
    items_.erase(std::make_pair(icon.hwnd, icon.id));
}

std::vector<MenuItemInfo> StatusNotifier::AskMenu(const TrayIconInfo& icon, UINT command) {
    // The program answers here and now only on this thread: the pop-up of a
    // window of another thread would wait for this one.
    if (icon.callbackMessage == 0 || asking_ != nullptr ||
        GetWindowThreadProcessId(icon.hwnd, nullptr) != GetCurrentThreadId())
        return {};
    MenuAsked asked{command, {}};
    asking_ = &asked;
    // The release opens a tray icon's menu.
    SendMessageW(icon.hwnd, icon.callbackMessage, icon.id, WM_RBUTTONUP);
    asking_ = nullptr;
    return asked.items;
}

std::optional<UINT> StatusNotifier::AnswerPopup(const std::vector<MenuItemInfo>& items) {
    if (asking_ == nullptr) return std::nullopt;
    asking_->items = items;
    for (const MenuItemInfo& item : items)
        if (asking_->choose != 0 && item.command == asking_->choose) return item.command;
    return 0u;
}

// A watcher that starts again (the panel or the shell restarted) learns of the
// icons there are.
void StatusNotifier::WatchHost() {
    GDBusConnection* bus = Bus();
    if (watch_ != 0 || bus == nullptr) return;
    watch_ = g_bus_watch_name_on_connection(
        bus, kWatcher, G_BUS_NAME_WATCHER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, const gchar* owner, gpointer data) {
            auto* self = static_cast<StatusNotifier*>(data);
            // The first call names the watcher the icons registered with.
            if (!self->watcherOwner_.empty() && self->watcherOwner_ != owner)
                for (auto& entry : self->items_) entry.second->RegisterAgain();
            self->watcherOwner_ = owner;
        },
        [](GDBusConnection*, const gchar*, gpointer data) {
            // Gone: whoever owns the name next is a new watcher.
            static_cast<StatusNotifier*>(data)->watcherOwner_ = "-";
        },
        this, nullptr);
}

bool GtkDriver::TrayIconChanged(const TrayIconInfo& icon, bool removed) {
    if (removed) {
        OnGtkThread([this, icon] { tray_.Remove(icon); });
        return true;
    }
    if (RunsEventsHere()) return tray_.Show(icon);
    // From another thread the answer cannot wait for the watcher: a host being
    // there has to do.
    if (!tray_.HostPresent()) return false;
    OnGtkThread([this, icon] { tray_.Show(icon); });
    return true;
}

}  // namespace port::driver
