// Mouse and keyboard of a GTK window, handed to the window manager as the
// input of the client's window it shows.
#pragma once

#include <port/windows.h>

#include <gtk/gtk.h>

namespace port::driver {

// `canvas` shows the window's picture and takes its mouse; `window` takes the
// keys that no embedded widget (the page) has the focus for.
void ConnectWindowInput(GtkWidget* window, GtkWidget* canvas);

// The virtual-key code of a GDK key value; 0 for keys the client has no name for.
UINT VirtualKeyOf(guint keyval);

}  // namespace port::driver
