/*
 * Maps a client cursor handle, whose value is a system cursor id, to a GDK cursor loaded by its
 * CSS name on the default display. Each result is cached for the life of the process.
 */
#include "driver/gtk/cursors.h"

#include <cstdint>
#include <map>

namespace port::driver {

namespace {

// CSS cursor names, which every cursor theme of the desktop provides.
const char* CursorName(std::uintptr_t id) {
    switch (id) {
        case 32513:
            return "text";
        case 32514:
            return "wait";
        case 32515:
            return "crosshair";
        case 32642:
            return "nwse-resize";
        case 32643:
            return "nesw-resize";
        case 32644:
            return "ew-resize";
        case 32645:
            return "ns-resize";
        case 32646:
            return "move";
        case 32648:
            return "not-allowed";
        case 32649:
            return "pointer";
        case 32650:
            return "progress";
        case 32651:
            return "help";
        default:
            return nullptr;
    }
}

}  // namespace

GdkCursor* CursorFor(HCURSOR cursor) {
    // Misses are cached too: an id with no name stores null, so later calls skip the lookup.
    static std::map<std::uintptr_t, GdkCursor*> made;
    const auto id = reinterpret_cast<std::uintptr_t>(cursor);
    const auto it = made.find(id);
    if (it != made.end()) return it->second;
    const char* name = CursorName(id);
    // An unlisted id, or a name GDK cannot load, gives null, which shows as the default arrow.
    GdkCursor* shape = name ? gdk_cursor_new_from_name(gdk_display_get_default(), name) : nullptr;
    made[id] = shape;
    return shape;
}

}  // namespace port::driver
