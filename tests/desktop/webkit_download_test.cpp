// Files a page offers that the view cannot show, against the demo portal: saved
// into the XDG download folder the test run points at, announced through the
// desktop's notification service on the run's own session bus (played here), or
// through a dialog where no such service runs. Windows programs are refused.
#include "forms/browser/desktop_notice.h"
#include "forms/browser/download_kinds.h"
#include "forms/browser/webkit_download.h"
#include "webkit_view_fixture.h"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The portal's pattern: byte i of every generated body is i mod 251.
std::string Pattern(size_t length) {
    std::string bytes;
    for (size_t i = 0; i < length; ++i) bytes += static_cast<char>(i % 251);
    return bytes;
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr char kServiceXml[] =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/>"
    "<arg type='i' direction='in'/><arg type='u' direction='out'/></method>"
    "</interface></node>";

// The desktop's notification service, as far as a notice needs it: it keeps the
// summary and body of every Notify call.
class NotificationService {
public:
    NotificationService() {
        m_bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (m_bus == nullptr) return;
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kServiceXml, nullptr);
        static const GDBusInterfaceVTable table = {
            &NotificationService::OnCall, nullptr, nullptr, {}};
        m_object =
            g_dbus_connection_register_object(m_bus, "/org/freedesktop/Notifications",
                                              node->interfaces[0], &table, this, nullptr, nullptr);
        g_dbus_node_info_unref(node);
        m_name = g_bus_own_name_on_connection(m_bus, "org.freedesktop.Notifications",
                                              G_BUS_NAME_OWNER_FLAGS_NONE, &OnAcquired, nullptr,
                                              this, nullptr);
    }
    ~NotificationService() {
        if (m_name != 0) g_bus_unown_name(m_name);
        if (m_object != 0) g_dbus_connection_unregister_object(m_bus, m_object);
        if (m_bus != nullptr) g_object_unref(m_bus);
    }
    bool Ready() {
        return m_bus != nullptr && RunUntil([this] { return m_owned; });
    }

    std::vector<std::pair<std::string, std::string>> notices;

private:
    static void OnAcquired(GDBusConnection*, const gchar*, gpointer self) {
        static_cast<NotificationService*>(self)->m_owned = true;
    }
    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        const gchar* summary = nullptr;
        const gchar* body = nullptr;
        g_variant_get_child(parameters, 3, "&s", &summary);
        g_variant_get_child(parameters, 4, "&s", &body);
        auto* me = static_cast<NotificationService*>(self);
        me->notices.emplace_back(summary, body);
        g_dbus_method_invocation_return_value(
            invocation, g_variant_new("(u)", static_cast<guint32>(me->notices.size())));
    }

    GDBusConnection* m_bus = nullptr;
    guint m_object = 0;
    guint m_name = 0;
    bool m_owned = false;
};

// The dialog that stands in for the notification service, or null.
GtkWidget* NoticeDialog() {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* w = windows; w != nullptr; w = w->next) {
        if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)) &&
            g_strcmp0(gtk_window_get_title(GTK_WINDOW(w->data)), kNoticeDialogTitle) == 0)
            found = GTK_WIDGET(w->data);
    }
    g_list_free(windows);
    return found;
}

class Downloads : public WebKitView {
protected:
    void SetUp() override {
        WebKitView::SetUp();
        folder = DownloadFolder();
        ASSERT_FALSE(folder.empty());
        fs::remove_all(folder);
    }
    // Opens an address of the portal that offers a file, and waits for the
    // notification of its end.
    bool Offer(NotificationService& service, const std::string& path) {
        const size_t before = service.notices.size();
        recorder->notices.clear();
        return view.Navigate(LocalUrl(path)) &&
               RunUntil([&] { return service.notices.size() > before; });
    }
    fs::path folder;
};

TEST(DownloadTarget, KeepsTheLastPartOfTheNameAndFindsAFreeOne) {
    const fs::path dir = fs::temp_directory_path() / "download-target";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "taken.zip") << "x";
    std::ofstream(dir / "taken (1).zip") << "x";
    std::ofstream(dir / "manual.pdf") << "x";
    const std::string d = dir.string();
    const struct {
        const char* offered;
        std::string saved;
    } cases[] = {
        {"guide.pdf", d + "/guide.pdf"},
        {"Guide.PDF", d + "/Guide.PDF"},
        {"taken.zip", d + "/taken (2).zip"},
        {"manual.pdf", d + "/manual (1).pdf"},
        {"data.tar.gz", d + "/data.tar.gz"},
        {"data.7z", d + "/data.7z"},
        {"../../etc/a.zip", d + "/a.zip"},
        {"..\\..\\b.zip", d + "/b.zip"},
        {".hidden.zip", d + "/hidden.zip"},
        {"line\nbreak.zip", d + "/line_break.zip"},
        {"setup.exe.zip", d + "/setup.exe.zip"},
        // Format characters go: the name shows as what it is.
        {"report\u202Egpj.zip", d + "/reportgpj.zip"},
        {"\u200Bzero\u2066width\uFEFF.pdf", d + "/zerowidth.pdf"},
        // Only archives and PDF documents; nothing a platform runs or launches.
        {"invoice\u202Efdp.sh", ""},
        {"setup.exe", ""},
        {"SETUP.EXE", ""},
        {"setup.msi", ""},
        {"run.desktop", ""},
        {"game.AppImage", ""},
        {"guide.pdf.desktop", ""},
        {"install.sh", ""},
        {"start.bat", ""},
        {"notes.txt", ""},
        {"README", ""},
        {"..", ""},
        {"", ""},
        {"zip", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DownloadTarget(d, c.offered), c.saved) << c.offered;
    fs::remove_all(dir);
}

// The server's type must not call an allowed name something else.
TEST(DownloadKinds, TheServersTypeMustAgreeWithTheName) {
    const struct {
        const char* name;
        const char* type;
        bool allowed;
    } cases[] = {
        {"a.zip", "application/zip", true},
        {"a.zip", "application/x-zip-compressed", true},
        {"a.zip", "", true},
        {"a.zip", "application/octet-stream", true},
        {"a.pdf", "application/pdf; charset=binary", true},
        {"a.zip", "application/x-msdownload", false},
        {"a.zip", "application/x-desktop", false},
        {"a.zip", "application/x-sh", false},
        {"a.pdf", "text/html", false},
        {"a.sh", "application/zip", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAllowedDownload(c.name, c.type), c.allowed) << c.name << " " << c.type;
}

TEST_F(Downloads, FilesTheViewCannotShowAreSavedAndAnnounced) {
    NotificationService service;
    ASSERT_TRUE(service.Ready());
    ASSERT_TRUE(Load(LocalUrl("/any/page-before")));
    ASSERT_TRUE(Offer(service, "/files/guide.zip?length=3000"));
    EXPECT_EQ(FileBytes(folder / "guide.zip"), Pattern(3000));
    EXPECT_EQ(service.notices.back().first, "下载完成");
    EXPECT_NE(service.notices.back().second.find("guide.zip"), std::string::npos);
    // The page that offered the file stays, and nothing failed.
    EXPECT_FALSE(Saw(WN_NAVIGATEERROR));
    EXPECT_EQ(view.GetUrl(), LocalUrl("/files/guide.zip?length=3000"));

    // Offered again, it is kept beside the first; a name the server gives is
    // used, without its folders.
    ASSERT_TRUE(Offer(service, "/files/guide.zip"));
    EXPECT_EQ(FileBytes(folder / "guide (1).zip"), Pattern(1000));
    ASSERT_TRUE(Offer(service, "/files/manual.pdf"));
    EXPECT_EQ(FileBytes(folder / "manual.pdf"), Pattern(1000));
    ASSERT_TRUE(Offer(service, "/files/notes.bin?attachment=../../notes.zip"));
    EXPECT_EQ(FileBytes(folder / "notes.zip"), Pattern(1000));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "notes.zip"));
    // The notice names each file exactly as saved.
    EXPECT_NE(service.notices.back().second.find("notes.zip 已保存到"), std::string::npos);
}

TEST_F(Downloads, WindowsProgramsAreNeverSaved) {
    NotificationService service;
    ASSERT_TRUE(service.Ready());
    recorder->notices.clear();
    // The view hands addresses with ".exe" in them to the desktop's browser; a
    // program that comes under another name is refused by the engine.
    ASSERT_TRUE(view.Navigate(LocalUrl("/files/tool.bin?attachment=SETUP.EXE")));
    ASSERT_TRUE(
        RunUntil([&] { return !portal_run::LogLinesWith("attachment=SETUP.EXE").empty(); }));
    // A file offered after it is saved and announced alone.
    ASSERT_TRUE(Offer(service, "/files/after.zip"));
    EXPECT_EQ(service.notices.size(), 1u);
    EXPECT_TRUE(fs::exists(folder / "after.zip"));
    EXPECT_FALSE(fs::exists(folder / "SETUP.EXE"));
    EXPECT_FALSE(fs::exists(folder / "tool.bin"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(Downloads, WithoutANotificationServiceADialogTellsOfTheFile) {
    ASSERT_EQ(NoticeDialog(), nullptr);
    recorder->notices.clear();
    ASSERT_TRUE(view.Navigate(LocalUrl("/files/alone.zip")));
    ASSERT_TRUE(RunUntil([] { return NoticeDialog() != nullptr; }));
    EXPECT_EQ(FileBytes(folder / "alone.zip"), Pattern(1000));
    GtkWidget* dialog = NoticeDialog();
    gchar* text = nullptr;
    gchar* secondary = nullptr;
    g_object_get(dialog, "text", &text, "secondary-text", &secondary, nullptr);
    EXPECT_STREQ(text, "下载完成");
    EXPECT_NE(std::string(secondary).find("alone.zip"), std::string::npos);
    g_free(text);
    g_free(secondary);
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    EXPECT_TRUE(RunUntil([] { return NoticeDialog() == nullptr; }));
}

}  // namespace
