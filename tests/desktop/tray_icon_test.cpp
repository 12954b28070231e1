// Notification-area icons on a Linux desktop, on a session bus of the test's
// own: without a status-notifier host the icon is refused and the desktop is
// told once; with one (tray_host, a program playing the panel of a desktop)
// the icon is taken only once the host shows it, exports the program's icon,
// texts and right-click menu, and its clicks and menu choices reach the window;
// a watcher that starts again gets the icon again. Last, a panel of the
// distribution (xfce4-panel's status tray) shows the icon and its menu.
#include "desktop_wait.h"
#include "tests/support/recording_window.h"

#include <port/test/headless.h>

#include <gdk/gdk.h>
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

constexpr char kWatcher[] = "org.kde.StatusNotifierWatcher";
constexpr UINT kCallback = WM_APP + 7;
constexpr UINT kId = 156;
constexpr UINT kTrayOpen = 32781;
constexpr UINT kTrayExit = 32782;

GDBusConnection* Bus() {
    static GDBusConnection* const bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    return bus;
}

// A call on the bus; this (the GTK) thread answers the icon's calls while it waits.
GVariant* Call(const std::string& service, const char* path, const char* interface,
               const char* method, GVariant* parameters) {
    GVariant* reply = nullptr;
    bool done = false;
    struct Result {
        GVariant** reply;
        bool* done;
    };
    g_dbus_connection_call(
        Bus(), service.c_str(), path, interface, method, parameters, nullptr,
        G_DBUS_CALL_FLAGS_NONE, 15000, nullptr,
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

std::vector<std::string> Strings(GVariant* reply) {
    std::vector<std::string> strings;
    if (reply == nullptr) return strings;
    GVariantIter* it = nullptr;
    g_variant_get(reply, "(as)", &it);
    const gchar* s = nullptr;
    while (g_variant_iter_next(it, "&s", &s)) strings.push_back(s);
    g_variant_iter_free(it);
    g_variant_unref(reply);
    return strings;
}

bool WatcherHasAHost() {
    GVariant* reply =
        Call(kWatcher, "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties", "Get",
             g_variant_new("(ss)", kWatcher, "IsStatusNotifierHostRegistered"));
    if (reply == nullptr) return false;
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    const bool registered = g_variant_get_boolean(value);
    g_variant_unref(value);
    g_variant_unref(reply);
    return registered;
}

bool WatcherIsOwned() {
    GVariant* reply = g_dbus_connection_call_sync(
        Bus(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", kWatcher), G_VARIANT_TYPE("(b)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    gboolean owned = FALSE;
    if (reply != nullptr) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    return owned;
}

// The desktop's panel, in a process of its own: the flavours are tray_host's.
class Host {
public:
    explicit Host(const char* flavour) {
        const gchar* argv[] = {TH_TRAY_HOST, flavour, nullptr};
        GError* error = nullptr;
        started_ = g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr,
                                 G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid_, &error);
        if (!started_) {
            ADD_FAILURE() << error->message;
            g_error_free(error);
            return;
        }
        // Up once the watcher's name is its own.
        const guint watch = g_bus_watch_name_on_connection(
            Bus(), kWatcher, G_BUS_NAME_WATCHER_FLAGS_NONE,
            [](GDBusConnection*, const gchar*, const gchar* owner, gpointer self) {
                static_cast<Host*>(self)->owner_ = owner;
            },
            nullptr, this, nullptr);
        started_ = RunUntil([&] { return !owner_.empty() && OwnerIsUs(); });
        g_bus_unwatch_name(watch);
    }
    ~Host() {
        if (pid_ == 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        g_spawn_close_pid(pid_);
    }
    bool Started() const { return started_; }

    std::vector<std::string> Shown() {
        return Strings(Call(owner_, "/TrayHost", "test.TrayHost", "Shown", nullptr));
    }
    std::vector<std::string> Labels(const std::string& item) {
        return Strings(Call(owner_, "/TrayHost", "test.TrayHost", "Labels",
                            g_variant_new("(s)", item.c_str())));
    }
    bool Choose(const std::string& item, const char* label) {
        return Done(Call(owner_, "/TrayHost", "test.TrayHost", "Choose",
                         g_variant_new("(ss)", item.c_str(), label)));
    }
    bool Click(const std::string& item, const char* method, int x, int y) {
        return Done(Call(owner_, "/TrayHost", "test.TrayHost", "Click",
                         g_variant_new("(ssii)", item.c_str(), method, x, y)));
    }
    // The item's property as the host reads it; null when it has none.
    GVariant* Property(const std::string& item, const char* name) {
        GVariant* reply = Call(owner_, "/TrayHost", "test.TrayHost", "Property",
                               g_variant_new("(ss)", item.c_str(), name));
        if (reply == nullptr) return nullptr;
        GVariant* value = nullptr;
        g_variant_get(reply, "(v)", &value);
        g_variant_unref(reply);
        return value;
    }
    std::string Text(const std::string& item, const char* name) {
        GVariant* value = Property(item, name);
        if (value == nullptr) return "(none)";
        const std::string text = g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) ||
                                         g_variant_is_of_type(value, G_VARIANT_TYPE_OBJECT_PATH)
                                     ? g_variant_get_string(value, nullptr)
                                     : g_variant_print(value, FALSE);
        g_variant_unref(value);
        return text;
    }
    // The one item shown, once the host shows it.
    std::string OneShown() {
        std::vector<std::string> shown;
        if (!RunUntil([&] { return !(shown = Shown()).empty(); })) return "";
        EXPECT_EQ(shown.size(), 1u);
        return shown[0];
    }

private:
    static bool Done(GVariant* reply) {
        if (reply != nullptr) g_variant_unref(reply);
        return reply != nullptr;
    }
    // The owner answers on the test's interface: it is the host this one started.
    bool OwnerIsUs() {
        GVariant* reply = g_dbus_connection_call_sync(
            Bus(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "GetConnectionUnixProcessID", g_variant_new("(s)", owner_.c_str()),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        guint32 pid = 0;
        if (reply != nullptr) {
            g_variant_get(reply, "(u)", &pid);
            g_variant_unref(reply);
        }
        return static_cast<GPid>(pid) == pid_;
    }

    GPid pid_ = 0;
    bool started_ = false;
    std::string owner_;
};

// A window with a notification-area icon: its data, the mouse messages its
// callback got, and what it chose in the menu it pops up at a right click (the
// client's tray menu, resource 156).
struct IconWindow {
    user_test::Recorder recorder;
    HWND hwnd = recorder.Create(0, WS_POPUP, RECT{0, 0, 10, 10});
    std::vector<UINT> chosen;

    // A window that does not pop its menu up only notes the clicks.
    explicit IconWindow(bool popsMenu = true) {
        if (!popsMenu) return;
        recorder.SetHandler([this](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message != kCallback || lParam != WM_RBUTTONUP) return false;
            const HMENU bar = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kId));
            POINT at{};
            GetCursorPos(&at);
            chosen.push_back(static_cast<UINT>(TrackPopupMenu(GetSubMenu(bar, 0),
                                                              TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x,
                                                              at.y, 0, window, nullptr)));
            DestroyMenu(bar);
            return false;
        });
    }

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
    // The choices the menu made that were not dismissals.
    std::vector<UINT> Commands() const {
        std::vector<UINT> commands;
        for (const UINT c : chosen)
            if (c != 0) commands.push_back(c);
        return commands;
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
                        : "the tray icon is not shown: no status-notifier host on this desktop\n");
    toldBefore = true;
    EXPECT_TRUE(port::test::TrayIcons().empty());
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &data));
}

// A watcher without a host lists the icon, but nothing shows it: a window
// hidden behind it could not come back, so the icon is refused.
TEST(StatusNotifierTray, AWatcherWithoutAHostIsNoTray) {
    Host watcher("no-host");
    ASSERT_TRUE(watcher.Started());
    IconWindow window;
    NOTIFYICONDATAW data = window.Data(L"Morvale");
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data));
    EXPECT_TRUE(port::test::TrayIcons().empty());
}

// A panel that shows an item only with its Id and its exported menu, and shows
// that menu itself.
TEST(StatusNotifierTray, AMenuHostShowsTheIconWithTheProgramsMenu) {
    Host host("menu-host");
    ASSERT_TRUE(host.Started());
    IconWindow window;
    NOTIFYICONDATAW data = window.Data(L"Morvale");
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
    const std::string item = host.OneShown();
    ASSERT_FALSE(item.empty()) << "the host never showed the icon";

    EXPECT_EQ(host.Labels(item), (std::vector<std::string>{"打开", "退出"}));
    EXPECT_EQ(host.Text(item, "Menu"), "/MenuBar");
    EXPECT_EQ(host.Text(item, "Id"), g_get_prgname());
    EXPECT_EQ(host.Text(item, "IconName"), g_get_prgname());
    EXPECT_EQ(host.Text(item, "Title"), "Morvale");
    EXPECT_EQ(host.Text(item, "Category"), "ApplicationStatus");
    EXPECT_EQ(host.Text(item, "Status"), "Active");
    GVariant* tip = host.Property(item, "ToolTip");
    ASSERT_NE(tip, nullptr);
    const gchar* tipTitle = nullptr;
    g_variant_get_child(tip, 2, "&s", &tipTitle);
    EXPECT_STREQ(tipTitle, "Morvale");
    g_variant_unref(tip);

    // The panel's menu is the program's: a choice there is the choice in its pop-up.
    ASSERT_TRUE(host.Choose(item, "打开"));
    EXPECT_TRUE(RunUntil([&] { return !window.Commands().empty(); }));
    ASSERT_TRUE(host.Choose(item, "退出"));
    EXPECT_TRUE(RunUntil([&] { return window.Commands().size() >= 2; }));
    EXPECT_EQ(window.Commands(), (std::vector<UINT>{kTrayOpen, kTrayExit}));
    EXPECT_FALSE(host.Choose(item, "设置")) << "an item the menu does not have";
    EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
}

// A panel that leaves the menu to the program: the icon's clicks are the
// window's mouse messages, the context-menu click where the pointer is.
TEST(StatusNotifierTray, AClickHostsClicksReachTheWindow) {
    Host host("click-host");
    ASSERT_TRUE(host.Started());
    IconWindow window(false);
    NOTIFYICONDATAW data = window.Data(L"Morvale");
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
    const std::string item = host.OneShown();
    ASSERT_FALSE(item.empty()) << "the host never showed the icon";

    // Every size of the icon, largest last.
    GVariant* pixmaps = host.Property(item, "IconPixmap");
    ASSERT_NE(pixmaps, nullptr);
    std::vector<int> widths;
    for (gsize i = 0; i < g_variant_n_children(pixmaps); ++i) {
        gint width = 0, height = 0;
        GVariant* bytes = nullptr;
        g_variant_get_child(pixmaps, i, "(ii@ay)", &width, &height, &bytes);
        EXPECT_EQ(width, height);
        EXPECT_EQ(g_variant_n_children(bytes), static_cast<gsize>(width) * height * 4u);
        widths.push_back(width);
        g_variant_unref(bytes);
    }
    g_variant_unref(pixmaps);
    EXPECT_EQ(widths, (std::vector<int>{16, 32, 48}));

    ASSERT_TRUE(host.Click(item, "Activate", 1200, 790));
    ASSERT_TRUE(host.Click(item, "SecondaryActivate", 1205, 792));
    EXPECT_TRUE(RunUntil([&] { return window.Mouse().size() >= 4; }));
    ASSERT_TRUE(host.Click(item, "ContextMenu", 1210, 795));
    EXPECT_TRUE(RunUntil([&] { return window.Mouse().size() >= 6; }));
    EXPECT_EQ(window.Mouse(), (std::vector<LPARAM>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MBUTTONDOWN,
                                                   WM_MBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}));
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 1210);
    EXPECT_EQ(cursor.y, 795);

    // A new tip shows; the icon deleted leaves the bus, and the host sees it go.
    NOTIFYICONDATAW tip = window.Data(L"Morvale 游戏中");
    tip.uFlags = NIF_TIP;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &tip));
    EXPECT_TRUE(RunUntil([&] { return host.Text(item, "Title") == "Morvale 游戏中"; }));
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
    EXPECT_TRUE(RunUntil([&] { return host.Shown().empty(); }));
}

// The panel or the shell restarts: the new watcher gets the icon without the
// program adding it again.
TEST(StatusNotifierTray, TheIconRegistersAgainWithANewWatcher) {
    IconWindow window;
    NOTIFYICONDATAW data = window.Data(L"Morvale");
    {
        Host first("menu-host");
        ASSERT_TRUE(first.Started());
        ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
        ASSERT_FALSE(first.OneShown().empty());
    }
    Host second("menu-host");
    ASSERT_TRUE(second.Started());
    const std::string item = second.OneShown();
    ASSERT_FALSE(item.empty()) << "the icon did not register with the new watcher";
    EXPECT_EQ(second.Labels(item), (std::vector<std::string>{"打开", "退出"}));
    EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
}

// xfce4-panel with its status tray alone, as the run's configuration lays it
// out: one panel of kPanelHeight pixels across the top of the screen. The tray
// runs in a plugin process of the panel's, which takes the watcher's name.
class DistributionPanel {
public:
    static constexpr int kPanelHeight = 32;

    DistributionPanel() {
        const gchar* argv[] = {TH_XFCE4_PANEL, "--disable-wm-check", nullptr};
        GError* error = nullptr;
        const auto flags = static_cast<GSpawnFlags>(
            G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL);
        if (!g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr, flags, nullptr, nullptr,
                           &pid_, &error)) {
            ADD_FAILURE() << error->message;
            g_error_free(error);
            return;
        }
        started_ = RunUntil(WatcherHasAHost, 30000) && RunUntil(Drawn);
    }
    ~DistributionPanel() {
        if (pid_ == 0) return;
        RunTool(std::string(TH_XFCE4_PANEL) + " --quit");
        if (!RunUntil([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; })) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        g_spawn_close_pid(pid_);
        // Its tray's process goes with it, and the next test finds no watcher.
        EXPECT_TRUE(RunUntil([] { return !WatcherIsOwned(); }));
    }
    bool Started() const { return started_; }

private:
    // Shown and empty: the strip it covers is one colour, not the screen's below it.
    static bool Drawn();

    GPid pid_ = 0;
    bool started_ = false;
};

// The screen's rows from `top`, across its width.
Pixbuf Screen(int top, int height) {
    return ScreenPart(
        RECT{0, top, gdk_window_get_width(gdk_get_default_root_window()), top + height});
}

// The smallest rectangle holding every pixel that differs; empty when none does.
RECT Changed(GdkPixbuf* before, GdkPixbuf* after) {
    RECT box{INT_MAX, INT_MAX, 0, 0};
    for (int y = 0; y < gdk_pixbuf_get_height(before); ++y)
        for (int x = 0; x < gdk_pixbuf_get_width(before); ++x)
            if (PixbufRgb(before, x, y) != PixbufRgb(after, x, y))
                box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
    return box.left == INT_MAX ? RECT{} : box;
}

bool DistributionPanel::Drawn() {
    const Pixbuf strip = Screen(0, kPanelHeight);
    if (!strip) return false;
    const std::uint32_t colour = PixbufRgb(strip.get(), 0, 0);
    if (colour == ScreenColour(0, kPanelHeight)) return false;
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < gdk_pixbuf_get_width(strip.get()); ++x)
            if (PixbufRgb(strip.get(), x, y) != colour) return false;
    return true;
}

int Count(const std::vector<LPARAM>& messages, LPARAM message) {
    return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

// What a player on such a desktop meets: the icon shows in the panel, a click
// reaches the window, and the menu a right click opens is the program's.
TEST(StatusNotifierTray, ADistributionsPanelShowsTheIconAndItsMenu) {
    DistributionPanel panel;
    ASSERT_TRUE(panel.Started()) << "xfce4-panel's status tray never took the watcher";
    IconWindow window;
    NOTIFYICONDATAW data = window.Data(L"Morvale");
    const int height = DistributionPanel::kPanelHeight;
    const Pixbuf empty = Screen(0, height);
    ASSERT_TRUE(empty);
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));

    RECT icon{};
    ASSERT_TRUE(RunUntil([&] {
        icon = Changed(empty.get(), Screen(0, height).get());
        return !IsRectEmpty(&icon);
    })) << "the panel never drew the icon";
    // Drawn whole, at an icon's size (the panel may still be placing it).
    EXPECT_TRUE(RunUntil([&] {
        icon = Changed(empty.get(), Screen(0, height).get());
        return icon.right - icon.left >= 12 && icon.bottom - icon.top >= 12;
    })) << icon.right - icon.left
        << " x " << icon.bottom - icon.top;
    EXPECT_LE(icon.right - icon.left, height);
    const std::string at = std::to_string((icon.left + icon.right) / 2) + " " +
                           std::to_string((icon.top + icon.bottom) / 2);

    ASSERT_EQ(RunTool("xdotool mousemove " + at + " click 1"), 0);
    EXPECT_TRUE(RunUntil([&] { return Count(window.Mouse(), WM_LBUTTONUP) == 1; }));
    EXPECT_EQ(Count(window.Mouse(), WM_LBUTTONDOWN), 1);

    // A right click opens the icon's menu below it; the keyboard picks its second item.
    const int below = 200;
    const Pixbuf closed = Screen(height, below);
    ASSERT_EQ(RunTool("xdotool mousemove " + at + " click 3"), 0);
    ASSERT_TRUE(RunUntil([&] {
        const RECT menu = Changed(closed.get(), Screen(height, below).get());
        return !IsRectEmpty(&menu);
    })) << "the panel showed no menu";
    ASSERT_EQ(RunTool("xdotool key Down Down Return"), 0);
    EXPECT_TRUE(RunUntil([&] { return !window.Commands().empty(); }));
    EXPECT_EQ(window.Commands(), (std::vector<UINT>{kTrayExit}));

    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
    EXPECT_TRUE(RunUntil([&] {
        const RECT left = Changed(empty.get(), Screen(0, height).get());
        return IsRectEmpty(&left);
    })) << "the icon stayed in the panel";
}

}  // namespace
