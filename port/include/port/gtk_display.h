// The desktop edition's display: windows shown by GTK on X11. A program that links
// port_gtk calls UseGtkDriver() at its entry, before its first window; without a
// display it then ends at its first window shown, saying what it needs.
#pragma once

namespace port::gtk {

void UseGtkDriver();

}  // namespace port::gtk
