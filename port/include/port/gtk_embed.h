// Native widgets inside the windows of the gtk display driver: how the desktop
// edition's browser engine puts its page into a form. Only code built for the
// gtk driver includes this.
#pragma once

#include <port/windows.h>

#include <gtk/gtk.h>

namespace port::gtk {

// True when the gtk driver shows this thread's windows. A program that links the
// driver may still run headless (no display, or the headless driver asked for),
// and then no widget can be made at all.
bool ShowsWindows();

// Places `widget` over the client area of `host` (a window or a child window)
// at `rect`, in host client coordinates, inside the GTK window that shows the
// host's top-level window; the widget's area is always part of the window's
// shape. False when the gtk driver does not show that window (headless).
bool EmbedWidget(HWND host, GtkWidget* widget, const RECT& rect);
// The host moved or resized, or the widget's rectangle in it changed.
void MoveEmbedded(HWND host, GtkWidget* widget, const RECT& rect);
// Takes the widget out again (it is destroyed unless the caller holds a reference).
void RemoveEmbedded(GtkWidget* widget);

}  // namespace port::gtk
