// A desktop's status-notifier host for the tray tests, as a program of its own
// on the session bus: it owns the watcher's name, keeps the items that register
// and shows them as a desktop's panel does. Its flavour says whose panel:
//   menu-host   shows an item only once it has read its Id and Menu and had the
//               menu's layout; its user opens the menu and chooses from it;
//   click-host  shows an item once it has its Id; its user clicks the icon
//               (Activate, SecondaryActivate, ContextMenu);
//   no-host     a bare watcher: it lists items but no host runs to show them.
// The test drives it through its own object, test.TrayHost at /TrayHost:
//   Shown() -> as                    the services it shows
//   Labels(s service) -> as          the menu's labels as last laid out
//   Choose(s service, s label)       opens the menu and clicks the item
//   Click(s service, s method, i x, i y)
//   Property(s service, s name) -> v
#include <gio/gio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr char kWatcher[] = "org.kde.StatusNotifierWatcher";
constexpr char kItem[] = "org.kde.StatusNotifierItem";
constexpr char kMenu[] = "com.canonical.dbusmenu";
// Each synchronous call to an item blocks its thread for at most ten seconds before it fails.
constexpr int kTimeoutMs = 10000;

// The watcher interface must stay first and test.TrayHost second: main registers interfaces[0] at
// /StatusNotifierWatcher and interfaces[1] at /TrayHost.
constexpr char kXml[] = R"xml(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
  <interface name="test.TrayHost">
    <method name="Shown"><arg type="as" direction="out"/></method>
    <method name="Labels"><arg type="s" direction="in"/><arg type="as" direction="out"/></method>
    <method name="Choose"><arg type="s" direction="in"/><arg type="s" direction="in"/></method>
    <method name="Click">
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="i" direction="in"/><arg type="i" direction="in"/>
    </method>
    <method name="Property">
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/>
    </method>
  </interface>
</node>)xml";

// One registered item. The menu path and menu are filled only for menu-host. The menu holds only
// the top-level entries in layout order, and shown stays false until Inspect decides otherwise.
struct Item {
    std::string path;
    std::string menuPath;
    std::vector<std::pair<int, std::string>> menu;  // id, label
    bool shown = false;
};

std::string g_flavour;
GDBusConnection* g_bus = nullptr;
std::mutex g_lock;
// The main loop's handlers and the detached Inspect and Choose threads all touch g_items, so every
// access holds g_lock.
std::map<std::string, Item> g_items;  // by service

// Blocks the calling thread. It returns null on failure, with error set when one is passed, and
// the caller owns the reply. No reply type is requested, so the caller must know the shape.
GVariant* Call(const std::string& service, const std::string& path, const char* interface,
               const char* method, GVariant* parameters, GError** error = nullptr) {
    return g_dbus_connection_call_sync(g_bus, service.c_str(), path.c_str(), interface, method,
                                       parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, kTimeoutMs,
                                       nullptr, error);
}

// The item's properties, all at once, as the panels read them.
GVariant* AllProperties(const std::string& service, const std::string& path) {
    GVariant* reply = Call(service, path, "org.freedesktop.DBus.Properties", "GetAll",
                           g_variant_new("(s)", kItem));
    if (reply == nullptr) return nullptr;
    // GetAll answers (a{sv}), so child 0 is the property dictionary.
    GVariant* all = g_variant_get_child_value(reply, 0);
    g_variant_unref(reply);
    return all;
}

// GetLayout from the root (parent 0, depth -1, no property filter) answers (u(ia{sv}av)). Only the
// root's direct children are read. Each one becomes (id, label), with an empty label when it has
// none, and a failed call gives an empty menu.
std::vector<std::pair<int, std::string>> Layout(const std::string& service,
                                                const std::string& menuPath) {
    std::vector<std::pair<int, std::string>> menu;
    const gchar* none[] = {nullptr};
    GVariant* reply =
        Call(service, menuPath, kMenu, "GetLayout", g_variant_new("(ii^as)", 0, -1, none));
    if (reply == nullptr) return menu;
    // Child 1 is the root's (ia{sv}av) layout, and its child 2 is the av of entries.
    GVariant* layout = g_variant_get_child_value(reply, 1);
    GVariant* children = g_variant_get_child_value(layout, 2);
    for (gsize i = 0; i < g_variant_n_children(children); ++i) {
        GVariant* boxed = g_variant_get_child_value(children, i);
        GVariant* child = g_variant_get_variant(boxed);
        gint32 id = 0;
        GVariant* props = nullptr;
        g_variant_get_child(child, 0, "i", &id);
        props = g_variant_get_child_value(child, 1);
        const gchar* label = "";
        g_variant_lookup(props, "label", "&s", &label);
        // The label borrows from props, so it is copied into the string here, before props is
        // released.
        menu.emplace_back(id, label);
        g_variant_unref(props);
        g_variant_unref(child);
        g_variant_unref(boxed);
    }
    g_variant_unref(children);
    g_variant_unref(layout);
    g_variant_unref(reply);
    return menu;
}

// What the panel does with a new item: reads it, and shows it when it may.
void Inspect(std::string service, std::string path) {
    GVariant* all = AllProperties(service, path);
    if (all == nullptr) return;
    const gchar* id = nullptr;
    const gchar* menuPath = nullptr;
    const bool hasId = g_variant_lookup(all, "Id", "&s", &id) && *id != '\0';
    const bool hasMenu = g_variant_lookup(all, "Menu", "&o", &menuPath);
    Item item;
    item.path = path;
    if (g_flavour == "menu-host" && hasId && hasMenu) {
        item.menuPath = menuPath;
        item.menu = Layout(service, item.menuPath);
        item.shown = !item.menu.empty();
    } else if (g_flavour == "click-host") {
        item.shown = hasId;
    }
    g_variant_unref(all);
    std::lock_guard<std::mutex> hold(g_lock);
    // Stores the result only if the service is still registered, so an item whose name vanished
    // during the reads is not brought back.
    if (g_items.count(service) != 0) g_items[service] = item;
}

// The name-vanished handler calls this, so the item leaves both Shown and
// RegisteredStatusNotifierItems.
void Forget(const std::string& service) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_items.erase(service);
}

// A path argument means the sender's unique name serves an item there. For example, ":1.42"
// registering "/org/x/Item" gives service ":1.42" and path "/org/x/Item", while "org.x.App" gives
// service "org.x.App" and path "/StatusNotifierItem".
void Register(const gchar* sender, const gchar* argument, GDBusMethodInvocation* invocation) {
    // A bus name, or an object path of the caller's.
    std::string service = argument[0] == '/' ? sender : argument;
    std::string path = argument[0] == '/' ? argument : "/StatusNotifierItem";
    {
        std::lock_guard<std::mutex> hold(g_lock);
        // Registering again replaces the entry, so the item is hidden until it is read once more.
        g_items[service] = Item{path, "", {}, false};
    }
    // GLib also runs the vanished handler when the name has no owner as the watch starts, so such
    // an item is dropped at once.
    g_bus_watch_name_on_connection(
        g_bus, service.c_str(), G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
        [](GDBusConnection*, const gchar* name, gpointer) { Forget(name); }, nullptr, nullptr);
    // The register call is answered before the item is read, so the item is not left waiting on
    // its own registration.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    // The signal's argument joins service and path, e.g. ":1.42/org/x/Item".
    g_dbus_connection_emit_signal(g_bus, nullptr, "/StatusNotifierWatcher", kWatcher,
                                  "StatusNotifierItemRegistered",
                                  g_variant_new("(s)", (service + path).c_str()), nullptr);
    // The item may still be waiting for this watcher: it is read on a thread of its own.
    if (g_flavour != "no-host") std::thread(Inspect, service, path).detach();
}

// Runs on a detached thread and answers the test's call itself. AboutToShow lets the item refresh
// the root menu, and its reply or error is ignored. The layout is then read again and stored, so
// Labels reports what was chosen from.
void Choose(std::string service, std::string label, GDBusMethodInvocation* invocation) {
    std::string menuPath;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        menuPath = g_items[service].menuPath;
    }
    GVariant* shown = Call(service, menuPath, kMenu, "AboutToShow", g_variant_new("(i)", 0));
    if (shown != nullptr) g_variant_unref(shown);
    const auto menu = Layout(service, menuPath);
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_items[service].menu = menu;
    }
    // The first entry whose label matches is clicked.
    const auto it = std::find_if(menu.begin(), menu.end(),
                                 [&](const auto& entry) { return entry.second == label; });
    if (it == menu.end()) {
        g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_FAILED,
                                              "no item %s", label.c_str());
        return;
    }
    GError* error = nullptr;
    GVariant* done =
        Call(service, menuPath, kMenu, "Event",
             g_variant_new("(isvu)", it->first, "clicked", g_variant_new_int32(0), 0u), &error);
    if (done == nullptr) {
        g_dbus_method_invocation_return_gerror(invocation, error);
        g_error_free(error);
        return;
    }
    g_variant_unref(done);
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

// Relays one call to an item and answers the test's invocation from this thread. When unwrap is
// set, Properties.Get's (v) reply is passed on as is, matching Property's v out argument. When it
// is not, an empty reply is returned, matching Click.
void Forward(std::string service, std::string path, std::string interface, std::string method,
             GVariant* parameters, bool unwrap, GDBusMethodInvocation* invocation) {
    GError* error = nullptr;
    GVariant* reply = Call(service, path, interface.c_str(), method.c_str(), parameters, &error);
    if (reply == nullptr) {
        g_dbus_method_invocation_return_gerror(invocation, error);
        g_error_free(error);
        return;
    }
    if (!unwrap) {
        g_variant_unref(reply);
        reply = nullptr;
    }
    g_dbus_method_invocation_return_value(invocation, reply);
}

// Serves both objects through one vtable, choosing by method name alone. The calls that reach an
// item run on detached threads, so the main loop stays free for the watcher. Their borrowed &s
// strings are copied into std::string first, because they point into parameters.
void OnMethod(GDBusConnection*, const gchar* sender, const gchar*, const gchar*,
              const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
              gpointer) {
    const gchar* a = nullptr;
    const gchar* b = nullptr;
    if (std::strcmp(method, "RegisterStatusNotifierItem") == 0) {
        g_variant_get(parameters, "(&s)", &a);
        Register(sender, a, invocation);
    } else if (std::strcmp(method, "RegisterStatusNotifierHost") == 0) {
        // Host registrations are accepted and ignored, since only the flavour decides whether a
        // host counts as registered.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (std::strcmp(method, "Shown") == 0) {
        GVariantBuilder shown;
        g_variant_builder_init(&shown, G_VARIANT_TYPE("as"));
        std::lock_guard<std::mutex> hold(g_lock);
        for (const auto& [service, item] : g_items)
            if (item.shown) g_variant_builder_add(&shown, "s", service.c_str());
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(as)", &shown));
    } else if (std::strcmp(method, "Labels") == 0) {
        g_variant_get(parameters, "(&s)", &a);
        GVariantBuilder labels;
        g_variant_builder_init(&labels, G_VARIANT_TYPE("as"));
        std::lock_guard<std::mutex> hold(g_lock);
        for (const auto& entry : g_items[a].menu)
            g_variant_builder_add(&labels, "s", entry.second.c_str());
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(as)", &labels));
    } else if (std::strcmp(method, "Choose") == 0) {
        g_variant_get(parameters, "(&s&s)", &a, &b);
        std::thread(Choose, std::string(a), std::string(b), invocation).detach();
    } else if (std::strcmp(method, "Click") == 0) {
        gint32 x = 0, y = 0;
        g_variant_get(parameters, "(&s&sii)", &a, &b, &x, &y);
        // Clicks go to /StatusNotifierItem on the given service.
        std::thread(Forward, std::string(a), std::string("/StatusNotifierItem"), std::string(kItem),
                    std::string(b), g_variant_ref_sink(g_variant_new("(ii)", x, y)), false,
                    invocation)
            .detach();
    } else if (std::strcmp(method, "Property") == 0) {
        g_variant_get(parameters, "(&s&s)", &a, &b);
        std::thread(Forward, std::string(a), std::string("/StatusNotifierItem"),
                    std::string("org.freedesktop.DBus.Properties"), std::string("Get"),
                    g_variant_ref_sink(g_variant_new("(ss)", kItem, b)), true, invocation)
            .detach();
    }
}

// IsStatusNotifierHostRegistered is true unless the flavour is no-host. Every other name falls
// through to the item list, which holds each registered item, shown or not, as service plus path.
GVariant* OnProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name,
                     GError**, gpointer) {
    if (std::strcmp(name, "IsStatusNotifierHostRegistered") == 0)
        return g_variant_new_boolean(g_flavour != "no-host");
    if (std::strcmp(name, "ProtocolVersion") == 0) return g_variant_new_int32(0);
    GVariantBuilder items;
    g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
    std::lock_guard<std::mutex> hold(g_lock);
    for (const auto& [service, item] : g_items)
        g_variant_builder_add(&items, "s", (service + item.path).c_str());
    return g_variant_builder_end(&items);
}

}  // namespace

int main(int argc, char** argv) {
    g_flavour = argc > 1 ? argv[1] : "";
    if (g_flavour != "menu-host" && g_flavour != "click-host" && g_flavour != "no-host") {
        std::fprintf(stderr, "usage: tray_host menu-host|click-host|no-host\n");
        return 2;
    }
    g_bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (g_bus == nullptr) return 1;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kXml, nullptr);
    static const GDBusInterfaceVTable vtable{&OnMethod, &OnProperty, nullptr, {}};
    // Both objects are exported before the name is taken, so a test that sees the new owner can
    // call /TrayHost at once.
    g_dbus_connection_register_object(g_bus, "/StatusNotifierWatcher", node->interfaces[0], &vtable,
                                      nullptr, nullptr, nullptr);
    g_dbus_connection_register_object(g_bus, "/TrayHost", node->interfaces[1], &vtable, nullptr,
                                      nullptr, nullptr);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    // Losing the name (another watcher took it) ends the host.
    g_bus_own_name_on_connection(
        g_bus, kWatcher, G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE, nullptr,
        [](GDBusConnection*, const gchar*, gpointer loop) {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
        },
        loop, nullptr);
    g_main_loop_run(loop);
    return 0;
}
