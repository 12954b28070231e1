// The desktop edition's display: windows shown by GTK on X11. A program that links
// port_gtk calls UseGtkDriver() at its entry, before its first window; without a
// display it then ends at its first window shown, saying what it needs.
#pragma once

namespace port::gtk {

void UseGtkDriver();

// Names the largest window the program will show, in desktop pixels, before its
// first window. Where it would not fit the monitor's work area at the desktop's
// scale, every window is drawn at the largest scale at which it does (1 at the
// least), and the desktop's size and work area are told at that scale.
void FitLargestWindow(int width, int height);

}  // namespace port::gtk
