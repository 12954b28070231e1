/*
 * Exports one icon's menu on a bus connection under the dbusmenu interface, so a host can lay it
 * out and report clicks on it. Its items come from the `ask_` callback called with 0. Refresh
 * compares them with the last list and, only on a change, raises the revision and emits
 * LayoutUpdated. Id 0 is the root, and item i of the list is id i+1. Reads of the layout fetch the
 * items first if they were never fetched. A click is answered at once, and its command reaches
 * `ask_` later from an idle source, which the destructor removes.
 */
#include "driver/gtk/tray_menu.h"

#include "driver/gtk/menu_label.h"

#include <cstring>

namespace port::driver {

namespace {

// Name used when emitting signals; it must match the interface name in the XML below.
constexpr char kMenuInterface[] = "com.canonical.dbusmenu";

// GDBus checks incoming calls against this description, so OnMethod can unpack parameters with the
// declared signatures without checking their types.
constexpr char kMenuXml[] = R"xml(<node>
  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg name="parentId" type="i" direction="in"/>
      <arg name="recursionDepth" type="i" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="revision" type="u" direction="out"/>
      <arg name="layout" type="(ia{sv}av)" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="properties" type="a(ia{sv})" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg name="id" type="i" direction="in"/>
      <arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="Event">
      <arg name="id" type="i" direction="in"/>
      <arg name="eventId" type="s" direction="in"/>
      <arg name="data" type="v" direction="in"/>
      <arg name="timestamp" type="u" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg name="events" type="a(isvu)" direction="in"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg name="id" type="i" direction="in"/>
      <arg name="needUpdate" type="b" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="updatesNeeded" type="ai" direction="out"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg name="updatedProps" type="a(ia{sv})"/>
      <arg name="removedProps" type="a(ias)"/>
    </signal>
    <signal name="LayoutUpdated">
      <arg name="revision" type="u"/>
      <arg name="parent" type="i"/>
    </signal>
    <signal name="ItemActivationRequested">
      <arg name="id" type="i"/>
      <arg name="timestamp" type="u"/>
    </signal>
  </interface>
</node>)xml";

// Parsed once and kept for the life of the process; the XML declares a single interface, hence
// index 0.
GDBusInterfaceInfo* MenuInterface() {
    static GDBusNodeInfo* const node = g_dbus_node_info_new_for_xml(kMenuXml, nullptr);
    return node->interfaces[0];
}

// A null or empty list of names counts as asking for every property. The string vector is freed
// with g_free alone because g_variant_get_strv borrows the strings from the variant.
bool Wanted(GVariant* names, const char* name) {
    if (names == nullptr || g_variant_n_children(names) == 0) return true;
    const gchar** list = g_variant_get_strv(names, nullptr);
    bool wanted = false;
    for (const gchar** n = list; *n != nullptr && !wanted; ++n) wanted = std::strcmp(*n, name) == 0;
    g_free(list);
    return wanted;
}

// Values from g_variant_new_* are floating: the builder takes one that is added, and sinking then
// unreffing frees one that is not, which would otherwise leak.
void Add(GVariantBuilder* props, GVariant* names, const char* name, GVariant* value) {
    if (Wanted(names, name)) {
        g_variant_builder_add(props, "{sv}", name, value);
    } else {
        g_variant_unref(g_variant_ref_sink(value));
    }
}

// Compares every field that Properties and Choose read, in order, so a reordered list also counts
// as a change and gets a new revision.
bool Same(const std::vector<MenuItemInfo>& a, const std::vector<MenuItemInfo>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto& x = a[i];
        const auto& y = b[i];
        if (x.command != y.command || x.text != y.text || x.checked != y.checked ||
            x.enabled != y.enabled || x.separator != y.separator || x.popup != y.popup)
            return false;
    }
    return true;
}

}  // namespace

// `this` is the user data for both callbacks; object_ stays 0 if registration fails, and the
// destructor then has nothing to unregister.
TrayMenu::TrayMenu(GDBusConnection* connection, Ask ask)
    : connection_(connection), ask_(std::move(ask)) {
    static const GDBusInterfaceVTable vtable{&OnMethod, &OnProperty, nullptr, {}};
    // Calls still queued when the menu goes are refused by the bus connection:
    // it checks the registration before it hands a call on.
    object_ = g_dbus_connection_register_object(connection_, kPath, MenuInterface(), &vtable, this,
                                                nullptr, nullptr);
}

// The pending choice's source goes first; removing it runs its destroy notify, which frees the
// Choice, so no command reaches a destroyed menu.
TrayMenu::~TrayMenu() {
    if (choosing_ != 0) g_source_remove(choosing_);
    if (object_ != 0) g_dbus_connection_unregister_object(connection_, object_);
}

// The first call always counts as a change. A LayoutUpdated with parent 0 tells listeners that the
// whole tree under the root is new; a null destination broadcasts it.
bool TrayMenu::Refresh() {
    std::vector<MenuItemInfo> items = ask_(0);
    const bool changed = !asked_ || !Same(items, items_);
    asked_ = true;
    if (!changed) return false;
    items_ = std::move(items);
    ++revision_;
    g_dbus_connection_emit_signal(connection_, nullptr, kPath, kMenuInterface, "LayoutUpdated",
                                  g_variant_new("(ui)", revision_, 0), nullptr);
    return true;
}

// Valid ids run from 0 to the item count: with 3 items, ids 0 to 3 are known and 4 or -1 are not.
bool TrayMenu::Known(gint32 id) const {
    return id >= 0 && static_cast<size_t>(id) <= items_.size();
}

// Expects a known id. The root carries only children-display, a separator only its type, and item
// id reads items_[id - 1].
GVariant* TrayMenu::Properties(gint32 id, GVariant* names) const {
    GVariantBuilder props;
    g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
    if (id == 0) {
        Add(&props, names, "children-display", g_variant_new_string("submenu"));
        return g_variant_builder_end(&props);
    }
    const MenuItemInfo& item = items_[static_cast<size_t>(id) - 1];
    if (item.separator) {
        Add(&props, names, "type", g_variant_new_string("separator"));
        return g_variant_builder_end(&props);
    }
    Add(&props, names, "label", g_variant_new_string(MnemonicLabel(item.text).c_str()));
    // A pop-up item's own items are not handed over: it shows greyed, as in the pop-up.
    Add(&props, names, "enabled", g_variant_new_boolean(item.enabled && !item.popup));
    // Unchecked items get no toggle properties at all, so GetProperty for toggle-state on them
    // answers with an error.
    if (item.checked) {
        Add(&props, names, "toggle-type", g_variant_new_string("checkmark"));
        Add(&props, names, "toggle-state", g_variant_new_int32(1));
    }
    return g_variant_builder_end(&props);
}

// Only the root has children, so the list is flat, and the recursion depth the host asks for is
// ignored. Each child is wrapped as a variant, and the floating properties are taken by the @
// format.
GVariant* TrayMenu::Layout(gint32 id, GVariant* names) const {
    GVariantBuilder children;
    g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
    if (id == 0)
        for (size_t i = 0; i < items_.size(); ++i) {
            const gint32 child = static_cast<gint32>(i) + 1;
            g_variant_builder_add(&children, "v", Layout(child, names));
        }
    return g_variant_new("(i@a{sv}av)", id, Properties(id, names), &children);
}

// Ignores the root, separators, pop-up items and disabled items. A newer click replaces one still
// pending, so only the last runs.
void TrayMenu::Choose(gint32 id) {
    if (id <= 0 || !Known(id)) return;
    const MenuItemInfo& item = items_[static_cast<size_t>(id) - 1];
    if (item.separator || item.popup || !item.enabled) return;
    if (choosing_ != 0) g_source_remove(choosing_);
    // The host waits for its answer; what the choice opens (a question, a
    // window) comes after it.
    struct Choice {
        TrayMenu* menu;
        UINT command;
    };
    choosing_ = g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) {
            const auto* choice = static_cast<Choice*>(data);
            // Cleared before `ask_` runs, because the source ends on returning, and neither the
            // destructor nor a later Choose may remove its id again.
            choice->menu->choosing_ = 0;
            choice->menu->ask_(choice->command);
            return G_SOURCE_REMOVE;
        },
        new Choice{this, item.command}, [](gpointer data) { delete static_cast<Choice*>(data); });
}

void TrayMenu::OnMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                        const gchar* method, GVariant* parameters,
                        GDBusMethodInvocation* invocation, gpointer self) {
    auto* me = static_cast<TrayMenu*>(self);
    if (std::strcmp(method, "GetLayout") == 0) {
        gint32 parent = 0, depth = 0;
        GVariant* names = nullptr;
        // The @as format hands back a new reference to the names, released at the end of this
        // branch; the depth is read but never used.
        g_variant_get(parameters, "(ii@as)", &parent, &depth, &names);
        // A host may ask for the layout before any AboutToShow; the first read fetches the items,
        // and later reads use the cached list.
        if (!me->asked_) me->Refresh();
        if (me->Known(parent)) {
            g_dbus_method_invocation_return_value(
                invocation,
                g_variant_new("(u@(ia{sv}av))", me->revision_, me->Layout(parent, names)));
        } else {
            g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR,
                                                  G_DBUS_ERROR_INVALID_ARGS, "no item %d", parent);
        }
        g_variant_unref(names);
        return;
    }
    if (std::strcmp(method, "GetGroupProperties") == 0) {
        GVariant* ids = nullptr;
        GVariant* names = nullptr;
        g_variant_get(parameters, "(@ai@as)", &ids, &names);
        if (!me->asked_) me->Refresh();
        GVariantBuilder all;
        g_variant_builder_init(&all, G_VARIANT_TYPE("a(ia{sv})"));
        gsize count = 0;
        // Reads the ids in place without copying; ids that are not known are left out of the
        // answer without an error.
        const gint32* list =
            static_cast<const gint32*>(g_variant_get_fixed_array(ids, &count, sizeof(gint32)));
        for (gsize i = 0; i < count; ++i)
            if (me->Known(list[i]))
                g_variant_builder_add(&all, "(i@a{sv})", list[i], me->Properties(list[i], names));
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(a(ia{sv}))", &all));
        g_variant_unref(ids);
        g_variant_unref(names);
        return;
    }
    if (std::strcmp(method, "GetProperty") == 0) {
        gint32 id = 0;
        const gchar* name = nullptr;
        // The &s format borrows the name from the parameters, valid for this call. The lookup
        // holds its own reference, so the sunk properties can be freed before replying. An unknown
        // id or an absent property, such as label on a separator, gives an error.
        g_variant_get(parameters, "(i&s)", &id, &name);
        if (!me->asked_) me->Refresh();
        GVariant* props = me->Known(id) ? me->Properties(id, nullptr) : nullptr;
        GVariant* value = props ? g_variant_lookup_value(props, name, nullptr) : nullptr;
        if (props) g_variant_unref(g_variant_ref_sink(props));
        if (value != nullptr) {
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
            g_variant_unref(value);
        } else {
            g_dbus_method_invocation_return_error(
                invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "no property %s", name);
        }
        return;
    }
    if (std::strcmp(method, "Event") == 0) {
        gint32 id = 0;
        const gchar* event = nullptr;
        // The data and timestamp are skipped by passing null pointers.
        g_variant_get(parameters, "(i&svu)", &id, &event, nullptr, nullptr);
        if (!me->Known(id)) {
            g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR,
                                                  G_DBUS_ERROR_INVALID_ARGS, "no item %d", id);
            return;
        }
        // The reply goes first; the command itself runs later from the idle source.
        g_dbus_method_invocation_return_value(invocation, nullptr);
        if (std::strcmp(event, "clicked") == 0) me->Choose(id);
        return;
    }
    if (std::strcmp(method, "EventGroup") == 0) {
        GVariantIter* events = nullptr;
        g_variant_get(parameters, "(a(isvu))", &events);
        GVariantBuilder errors;
        g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
        gint32 id = 0;
        const gchar* event = nullptr;
        GVariant* data = nullptr;
        guint32 time = 0;
        gint32 clicked = -1;
        // Each pass frees what the last one unpacked. Of several clicks only the last known one is
        // chosen: clicks on ids 2 then 3 choose 3. Unknown ids go back in idErrors.
        while (g_variant_iter_loop(events, "(i&svu)", &id, &event, &data, &time)) {
            if (!me->Known(id)) {
                g_variant_builder_add(&errors, "i", id);
            } else if (std::strcmp(event, "clicked") == 0) {
                clicked = id;
            }
        }
        g_variant_iter_free(events);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(ai)", &errors));
        // Id 0 is the root, and -1 means no click was seen, so both are skipped.
        if (clicked > 0) me->Choose(clicked);
        return;
    }
    if (std::strcmp(method, "AboutToShow") == 0) {
        // The id is ignored: every show asks for the whole list again, and true is answered only
        // when it changed, in which case LayoutUpdated has already been emitted.
        const bool changed = me->Refresh();
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", changed));
        return;
    }
    if (std::strcmp(method, "AboutToShowGroup") == 0) {
        GVariantBuilder updates, errors;
        g_variant_builder_init(&updates, G_VARIANT_TYPE("ai"));
        g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
        // The menu is asked for as a whole.
        if (me->Refresh()) g_variant_builder_add(&updates, "i", 0);
        g_dbus_method_invocation_return_value(invocation,
                                              g_variant_new("(aiai)", &updates, &errors));
        return;
    }
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD,
                                          "no method %s", method);
}

// Fixed values; the object has no writable properties, so no setter is registered.
GVariant* TrayMenu::OnProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                               const gchar* name, GError**, gpointer) {
    if (std::strcmp(name, "Version") == 0) return g_variant_new_uint32(3);
    if (std::strcmp(name, "TextDirection") == 0) return g_variant_new_string("ltr");
    if (std::strcmp(name, "Status") == 0) return g_variant_new_string("normal");
    // Any other name lands here; of the declared properties, only IconThemePath remains.
    return g_variant_new_strv(nullptr, 0);  // IconThemePath: the items have no icons
}

}  // namespace port::driver
