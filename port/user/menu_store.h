// The menus of the process. Menus are not windows: they live in a table of their
// own, behind their own lock, and a menu is shown only for the time of a
// TrackPopupMenu call.
#pragma once

#include <port/wintypes.h>

#include <string>

namespace port::user {

// A new, empty menu.
HMENU NewMenu();
// Appends an item: a command, a separator, or (with `popup`) an item that opens
// that menu, which the new parent then owns.
void AppendMenuItem(HMENU menu, UINT command, const std::wstring& text, bool separator,
                    HMENU popup);

}  // namespace port::user
