#include "driver/gtk/status_notifier.h"

#include "driver/gtk/gtk_driver.h"
#include "res/icon_image.h"
#include "shell/notify_icons.h"
#include "sys/text_convert.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace port::driver {

namespace {

constexpr char kWatcher[] = "org.kde.StatusNotifierWatcher";
constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
constexpr char kItemPath[] = "/StatusNotifierItem";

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

// The icon's pixels as the host takes them: ARGB, 32 bits in network byte order.
GVariant* Pixmaps(HICON icon) {
    GVariantBuilder pixmaps;
    g_variant_builder_init(&pixmaps, G_VARIANT_TYPE("a(iiay)"));
    if (const Surface* image = port::res::IconImage(icon)) {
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

GVariant* Property(const TrayIconInfo& icon, const char* name) {
    const std::string tip = port::Utf8FromWide(icon.tip);
    if (std::strcmp(name, "Category") == 0) return g_variant_new_string("ApplicationStatus");
    if (std::strcmp(name, "Id") == 0)
        return g_variant_new_string(g_get_prgname() ? g_get_prgname() : "client");
    if (std::strcmp(name, "Title") == 0) return g_variant_new_string(tip.c_str());
    if (std::strcmp(name, "Status") == 0) return g_variant_new_string("Active");
    if (std::strcmp(name, "IconPixmap") == 0) return Pixmaps(icon.icon);
    if (std::strcmp(name, "ToolTip") == 0)
        return g_variant_new("(s@a(iiay)ss)", "", NoPixmaps(), tip.c_str(), "");
    if (std::strcmp(name, "ItemIsMenu") == 0) return g_variant_new_boolean(FALSE);
    if (std::strstr(name, "Pixmap") != nullptr) return NoPixmaps();
    return g_variant_new_string("");  // the names of theme icons: the pixmap is the icon
}

// The mouse messages a click of the host stands for, as Windows sends them.
std::vector<UINT> ClicksOf(const char* method) {
    if (std::strcmp(method, "Activate") == 0) return {WM_LBUTTONDOWN, WM_LBUTTONUP};
    if (std::strcmp(method, "SecondaryActivate") == 0) return {WM_MBUTTONDOWN, WM_MBUTTONUP};
    if (std::strcmp(method, "ContextMenu") == 0) return {WM_RBUTTONDOWN, WM_RBUTTONUP};
    return {};
}

}  // namespace

// One icon on the bus: its own connection, the item object on it.
class StatusNotifier::Item {
public:
    // Null, said on stderr, when the session bus takes no new connection.
    static std::unique_ptr<Item> Open(const TrayIconInfo& icon) {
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
        return std::unique_ptr<Item>(new Item(connection, icon));
    }

    ~Item() {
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

    void Register() {
        g_dbus_connection_call(
            connection_, kWatcher, "/StatusNotifierWatcher", kWatcher, "RegisterStatusNotifierItem",
            g_variant_new("(s)", g_dbus_connection_get_unique_name(connection_)), nullptr,
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer) {
                GError* error = nullptr;
                GVariant* reply =
                    g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
                if (reply != nullptr) {
                    g_variant_unref(reply);
                    return;
                }
                std::fprintf(stderr, "the status-notifier host did not take the tray icon: %s\n",
                             error->message);
                g_error_free(error);
            },
            nullptr);
    }

private:
    Item(GDBusConnection* connection, const TrayIconInfo& icon)
        : connection_(connection), shown_(new TrayIconInfo(icon)) {
        static const GDBusInterfaceVTable vtable{&OnMethod, &OnProperty, nullptr, {}};
        // The registration owns what its calls read: a call already on its way
        // when the icon goes still finds it.
        object_ = g_dbus_connection_register_object(
            connection_, kItemPath, ItemInterface(), &vtable, shown_,
            [](gpointer data) { delete static_cast<TrayIconInfo*>(data); }, nullptr);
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
    if (!present) {
        std::lock_guard<std::mutex> hold(lock_);
        if (!toldMissing_)
            std::fprintf(stderr,
                         "no status-notifier host on this desktop: the tray icon is not shown\n");
        toldMissing_ = true;
    }
    return present;
}

void StatusNotifier::Show(const TrayIconInfo& icon) {
    const auto key = std::make_pair(icon.hwnd, icon.id);
    if (const auto it = items_.find(key); it != items_.end()) {
        it->second->Update(icon);
        return;
    }
    std::unique_ptr<Item> item = Item::Open(icon);
    if (item == nullptr) return;
    if (hostSeen_) item->Register();
    items_[key] = std::move(item);
    WatchHost();
}

void StatusNotifier::Remove(const TrayIconInfo& icon) {
    items_.erase(std::make_pair(icon.hwnd, icon.id));
}

// A host that starts (or starts again) learns of the icons there are.
void StatusNotifier::WatchHost() {
    GDBusConnection* bus = Bus();
    if (watch_ != 0 || bus == nullptr) return;
    watch_ = g_bus_watch_name_on_connection(
        bus, kWatcher, G_BUS_NAME_WATCHER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, const gchar*, gpointer data) {
            auto* self = static_cast<StatusNotifier*>(data);
            self->hostSeen_ = true;
            for (auto& entry : self->items_) entry.second->Register();
        },
        [](GDBusConnection*, const gchar*, gpointer data) {
            static_cast<StatusNotifier*>(data)->hostSeen_ = false;
        },
        this, nullptr);
}

bool GtkDriver::TrayIconChanged(const TrayIconInfo& icon, bool removed) {
    if (removed) {
        OnGtkThread([this, icon] { tray_.Remove(icon); });
        return true;
    }
    if (!tray_.HostPresent()) return false;
    OnGtkThread([this, icon] { tray_.Show(icon); });
    return true;
}

}  // namespace port::driver
