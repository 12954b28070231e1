// Notification-area icons on a Linux desktop, on a session bus of the test's
// own: without a status-notifier host the icon is refused and the desktop is
// told once; with one (played by the test) the icon registers, shows the
// program's icon and tip, and its clicks reach the window.
#include "desktop_wait.h"
#include "recording_window.h"

#include <port/test/headless.h>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kWatcher[] = "org.kde.StatusNotifierWatcher";
constexpr UINT kCallback = WM_APP + 7;
constexpr UINT kId = 156;

GDBusConnection* Bus() {
    static GDBusConnection* const bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    return bus;
}

// The host's watcher: owns its name for as long as it lives and keeps the
// services that registered.
class Watcher {
public:
    Watcher() {
        static GDBusNodeInfo* const node = g_dbus_node_info_new_for_xml(
            R"xml(<node><interface name="org.kde.StatusNotifierWatcher">
                 <method name="RegisterStatusNotifierItem"><arg name="service" type="s"/></method>
               </interface></node>)xml",
            nullptr);
        static const GDBusInterfaceVTable vtable{&OnMethod, nullptr, nullptr, {}};
        object_ = g_dbus_connection_register_object(
            Bus(), "/StatusNotifierWatcher", node->interfaces[0], &vtable, this, nullptr, nullptr);
        owner_ = g_bus_own_name_on_connection(
            Bus(), kWatcher, G_BUS_NAME_OWNER_FLAGS_NONE,
            [](GDBusConnection*, const gchar*, gpointer self) {
                static_cast<Watcher*>(self)->owned_ = true;
            },
            nullptr, this, nullptr);
    }
    ~Watcher() {
        g_bus_unown_name(owner_);
        g_dbus_connection_unregister_object(Bus(), object_);
    }
    bool Owned() const { return owned_; }

    std::vector<std::string> services;

private:
    static void OnMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                         GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        const gchar* service = nullptr;
        g_variant_get(parameters, "(&s)", &service);
        static_cast<Watcher*>(self)->services.push_back(service);
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }

    guint object_ = 0;
    guint owner_ = 0;
    bool owned_ = false;
};

// A call to the item, answered on this (the GTK) thread while it waits.
GVariant* CallItem(const std::string& service, const char* interface, const char* method,
                   GVariant* parameters) {
    GVariant* reply = nullptr;
    bool done = false;
    struct Result {
        GVariant** reply;
        bool* done;
    };
    g_dbus_connection_call(
        Bus(), service.c_str(), "/StatusNotifierItem", interface, method, parameters, nullptr,
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
        [](GObject* bus, GAsyncResult* result, gpointer data) {
            auto* r = static_cast<Result*>(data);
            *r->reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
            *r->done = true;
            delete r;
        },
        new Result{&reply, &done});
    RunUntil([&] { return done; });
    return reply;
}

GVariant* ItemProperty(const std::string& service, const char* name) {
    GVariant* reply = CallItem(service, "org.freedesktop.DBus.Properties", "Get",
                               g_variant_new("(ss)", "org.kde.StatusNotifierItem", name));
    if (reply == nullptr) return nullptr;
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    g_variant_unref(reply);
    return value;
}

// A window with a notification-area icon: its data, and the mouse messages its
// callback got.
struct IconWindow {
    user_test::Recorder recorder;
    HWND hwnd = recorder.Create(0, WS_POPUP, RECT{0, 0, 10, 10});

    NOTIFYICONDATAW Data(const wchar_t* tip) const {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof(data);
        data.hWnd = hwnd;
        data.uID = kId;
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = kCallback;
        data.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(151));
        wcsncpy(data.szTip, tip, 127);
        return data;
    }
    std::vector<LPARAM> Mouse() {
        std::vector<LPARAM> mouse;
        for (const user_test::Received& r : recorder.All())
            if (r.message == kCallback && r.wParam == kId) mouse.push_back(r.lParam);
        return mouse;
    }
};

TEST(StatusNotifierTray, WithoutAHostTheIconIsRefusedAndTheDesktopToldOnce) {
    IconWindow window;
    NOTIFYICONDATAW data = window.Data(L"Morvale");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data)) << "a second try is refused the same way";
    const std::string said = testing::internal::GetCapturedStderr();
    // Once in the life of the program (a repeated run has heard it before).
    static bool toldBefore = false;
    EXPECT_EQ(said, toldBefore
                        ? ""
                        : "no status-notifier host on this desktop: the tray icon is not shown\n");
    toldBefore = true;
    EXPECT_TRUE(port::test::TrayIcons().empty());
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &data));
}

TEST(StatusNotifierTray, TheIconRegistersWithTheHostAndItsClicksReachTheWindow) {
    Watcher host;
    ASSERT_TRUE(RunUntil([&] { return host.Owned(); }));
    IconWindow window;
    NOTIFYICONDATAW data = window.Data(L"Morvale");
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
    ASSERT_TRUE(RunUntil([&] { return !host.services.empty(); }));
    ASSERT_EQ(host.services.size(), 1u);
    const std::string item = host.services[0];

    GVariant* title = ItemProperty(item, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(g_variant_get_string(title, nullptr), "Morvale");
    g_variant_unref(title);
    GVariant* pixmaps = ItemProperty(item, "IconPixmap");
    ASSERT_NE(pixmaps, nullptr);
    ASSERT_EQ(g_variant_n_children(pixmaps), 1u);
    gint width = 0, height = 0;
    GVariant* bytes = nullptr;
    g_variant_get_child(pixmaps, 0, "(ii@ay)", &width, &height, &bytes);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
    EXPECT_EQ(g_variant_n_children(bytes), 32u * 32u * 4u);
    g_variant_unref(bytes);
    g_variant_unref(pixmaps);

    // A left click, then the context-menu click where the pointer is.
    GVariant* reply =
        CallItem(item, "org.kde.StatusNotifierItem", "Activate", g_variant_new("(ii)", 1200, 790));
    ASSERT_NE(reply, nullptr);
    g_variant_unref(reply);
    reply = CallItem(item, "org.kde.StatusNotifierItem", "ContextMenu",
                     g_variant_new("(ii)", 1210, 795));
    ASSERT_NE(reply, nullptr);
    g_variant_unref(reply);
    EXPECT_TRUE(RunUntil([&] { return window.Mouse().size() >= 4; }));
    EXPECT_EQ(window.Mouse(),
              (std::vector<LPARAM>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}));
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 1210);
    EXPECT_EQ(cursor.y, 795);

    // A new tip shows; the icon deleted leaves the bus, and the host sees it go.
    NOTIFYICONDATAW tip = window.Data(L"Morvale 游戏中");
    tip.uFlags = NIF_TIP;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &tip));
    EXPECT_TRUE(RunUntil([&] {
        GVariant* now = ItemProperty(item, "Title");
        const bool changed =
            now && std::string(g_variant_get_string(now, nullptr)) == "Morvale 游戏中";
        if (now) g_variant_unref(now);
        return changed;
    }));
    bool gone = false;
    const guint watch = g_bus_watch_name_on_connection(
        Bus(), item.c_str(), G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
        [](GDBusConnection*, const gchar*, gpointer gone) { *static_cast<bool*>(gone) = true; },
        &gone, nullptr);
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
    EXPECT_TRUE(RunUntil([&] { return gone; }));
    g_bus_unwatch_name(watch);
}

}  // namespace
