/*
 * Helpers for tests that find GTK widgets and act on them. WhenShown puts an emission hook on the
 * "map" signal of every widget. The hook skips widgets of other types. For the first widget of the
 * asked type, it queues the action as an idle callback that holds a reference to that widget.
 * Labelled walks a widget tree depth-first, internal children included, looking for a button or
 * menu-item label. XWindowOf gives the X id of the widget's GdkWindow.
 */
#include "gtk_widgets.h"

#include <gdk/gdkx.h>

#include <utility>

namespace {

struct Waiting {
    GType type;
    std::function<void(GtkWidget*)> act;
};

struct Shown {
    std::function<void(GtkWidget*)> act;
    GtkWidget* widget;
};

gboolean OnMap(GSignalInvocationHint*, guint, const GValue* values, gpointer data) {
    auto* waiting = static_cast<Waiting*>(data);
    auto* widget = static_cast<GObject*>(g_value_get_object(&values[0]));
    // Returning TRUE keeps the hook installed, so later maps are still seen.
    if (!G_TYPE_CHECK_INSTANCE_TYPE(widget, waiting->type)) return TRUE;
    // After the drawing and the window manager's events of the mapping, which
    // come at higher priorities than this.
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer data) {
            auto* shown = static_cast<Shown*>(data);
            shown->act(shown->widget);
            return G_SOURCE_REMOVE;
        },
        new Shown{std::move(waiting->act), GTK_WIDGET(g_object_ref(widget))},
        [](gpointer data) {
            auto* shown = static_cast<Shown*>(data);
            g_object_unref(shown->widget);
            delete shown;
        });
    // Returning FALSE removes the hook, so the action runs for one widget only. GLib then calls
    // the destroy notify, which deletes the Waiting record; its act has already been moved into
    // the Shown record.
    return FALSE;  // once
}

}  // namespace

void WhenShown(GType type, std::function<void(GtkWidget*)> act) {
    g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, &OnMap,
                               new Waiting{type, std::move(act)},
                               [](gpointer data) { delete static_cast<Waiting*>(data); });
}

GtkWidget* Labelled(GtkWidget* root, const std::string& label) {
    const char* own = GTK_IS_MENU_ITEM(root) ? gtk_menu_item_get_label(GTK_MENU_ITEM(root))
                      : GTK_IS_BUTTON(root)  ? gtk_button_get_label(GTK_BUTTON(root))
                                             : nullptr;
    // The comparison is exact, so mnemonic underscores must appear in `label` as they appear in
    // the widget.
    if (own != nullptr && label == own) return root;
    if (!GTK_IS_CONTAINER(root)) return nullptr;
    struct Search {
        const std::string& label;
        GtkWidget* found;
    } search{label, nullptr};
    // forall also visits internal children, such as a button's own label. Once a match is found,
    // the remaining siblings are skipped.
    gtk_container_forall(
        GTK_CONTAINER(root),
        [](GtkWidget* child, gpointer data) {
            auto* s = static_cast<Search*>(data);
            if (s->found == nullptr) s->found = Labelled(child, s->label);
        },
        &search);
    return search.found;
}

unsigned long XWindowOf(GtkWidget* widget) {
    return gdk_x11_window_get_xid(gtk_widget_get_window(widget));
}
