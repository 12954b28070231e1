/*
 * Shows a notice through the freedesktop Notifications service on the session bus, and falls back
 * to a GTK message dialog when no bus runs or the call fails. A heap PendingNotice carries the
 * texts and a weak parent pointer from ShowDesktopNotice to the asynchronous reply in OnNotified.
 * Release frees it on every path.
 */
#include "forms/browser/desktop_notice.h"

#include <gio/gio.h>

namespace {

constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";
// The icon the package installs into the desktop's icon theme.
constexpr char kIcon[] = "tovrahavlen";
// A service that does not answer within this bound is as good as none.
constexpr int kCallTimeoutMs = 5000;

struct PendingNotice {
    std::string summary;
    std::string body;
    GtkWindow* parent = nullptr;  // a weak pointer: cleared when the window goes
};

// Only a bus already running is used: no bus is started for a notice.
bool SessionBusRuns() {
    // An address in the environment counts as a running bus without probing it. Otherwise the
    // socket $XDG_RUNTIME_DIR/bus must exist.
    if (g_getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
    const char* runtime = g_getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr) return false;
    gchar* socket = g_build_filename(runtime, "bus", nullptr);
    const bool found = g_file_test(socket, G_FILE_TEST_EXISTS);
    g_free(socket);
    return found;
}

void ShowDialog(const PendingNotice& notice) {
    // If the weak pointer has cleared the parent, the dialog has no parent and is centred on the
    // screen instead.
    GtkWidget* dialog =
        gtk_message_dialog_new(notice.parent, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_INFO,
                               GTK_BUTTONS_OK, "%s", notice.summary.c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", notice.body.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), kNoticeDialogTitle);
    gtk_window_set_position(GTK_WINDOW(dialog), notice.parent != nullptr
                                                    ? GTK_WIN_POS_CENTER_ON_PARENT
                                                    : GTK_WIN_POS_CENTER);
    // Any response destroys the dialog; nothing waits for the player's answer.
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
}

void Release(PendingNotice* notice) {
    // The weak pointer is removed while the window still lives; otherwise GObject would later
    // write into the deleted notice.
    if (notice->parent != nullptr)
        g_object_remove_weak_pointer(G_OBJECT(notice->parent),
                                     reinterpret_cast<gpointer*>(&notice->parent));
    delete notice;
}

void OnNotified(GObject* bus, GAsyncResult* result, gpointer data) {
    auto* notice = static_cast<PendingNotice*>(data);
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
    // A null reply means the call failed or timed out after kCallTimeoutMs. In that case the error
    // is set, and the same text is shown as a dialog.
    if (reply != nullptr) {
        g_variant_unref(reply);
    } else {
        g_error_free(error);
        ShowDialog(*notice);
    }
    Release(notice);
}

}  // namespace

void ShowDesktopNotice(const std::string& summary, const std::string& body, GtkWindow* parent) {
    auto* notice = new PendingNotice{summary, body, parent};
    // If the window is destroyed before the reply arrives, notice->parent becomes null, so
    // ShowDialog never touches a dead window.
    if (parent != nullptr)
        g_object_add_weak_pointer(G_OBJECT(parent), reinterpret_cast<gpointer*>(&notice->parent));
    GDBusConnection* bus =
        SessionBusRuns() ? g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr) : nullptr;
    if (bus == nullptr) {
        ShowDialog(*notice);
        Release(notice);
        return;
    }
    // Servers may read the body as markup: the text is escaped to show as it is.
    gchar* escaped = g_markup_escape_text(body.c_str(), -1);
    GVariantBuilder actions, hints;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    // Notify takes: application name, replaces-id 0 (a new notice), icon, summary, escaped body,
    // no actions, no hints, and timeout -1, which leaves the duration to the server.
    GVariant* arguments = g_variant_new("(susssasa{sv}i)", kNoticeDialogTitle, 0u, kIcon,
                                        summary.c_str(), escaped, &actions, &hints, -1);
    // g_variant_new has copied the string into the variant, so the escaped text can be freed here.
    g_free(escaped);
    g_dbus_connection_call(bus, kService, kPath, kService, "Notify", arguments,
                           G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr,
                           &OnNotified, notice);
    g_object_unref(bus);
}
