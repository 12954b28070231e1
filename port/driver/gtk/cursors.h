// The desktop's cursor for a system cursor of the client (LoadCursorW with a
// system id): the handle of each is its resource number.
#pragma once

#include <port/windows.h>

#include <gtk/gtk.h>

namespace port::driver {

// The cursor to show, kept for the life of the process; null (the default
// arrow) for a handle that names no system cursor.
GdkCursor* CursorFor(HCURSOR cursor);

}  // namespace port::driver
