// Native widgets in the windows of the gtk driver (port/gtk_embed.h).
#include <port/gtk_embed.h>

#include "driver/gtk/gtk_driver.h"

namespace port::gtk {

namespace {

// Climbs parents while the window has WS_CHILD and a parent; a window without WS_CHILD ends the
// climb as its own top level.
HWND TopLevelOf(HWND window) {
    HWND top = window;
    while ((GetWindowLongPtrW(top, GWL_STYLE) & WS_CHILD) && GetParent(top) != nullptr)
        top = GetParent(top);
    return top;
}

// `rect` of the host's client area in its top-level window's coordinates.
RECT InTopLevel(HWND host, HWND top, const RECT& rect) {
    RECT hostRect{}, topRect{};
    GetWindowRect(host, &hostRect);
    GetWindowRect(top, &topRect);
    RECT r = rect;
    // Example: host at screen (110,220) and top at (100,200) moves the rect by (10,20).
    OffsetRect(&r, hostRect.left - topRect.left, hostRect.top - topRect.top);
    return r;
}

}  // namespace

bool ShowsWindows() {
    return port::driver::GtkHere() != nullptr;
}

bool EmbedWidget(HWND host, GtkWidget* widget, const RECT& rect) {
    port::driver::GtkDriver* gtk = port::driver::GtkHere();
    if (gtk == nullptr) return false;
    const HWND top = TopLevelOf(host);
    port::driver::TopWindow* t = gtk->Show(top);
    // Show returns null when the top window is gone or has a parent; the widget then stays
    // unembedded.
    if (t == nullptr) return false;
    t->Embed(widget, InTopLevel(host, top, rect));
    return true;
}

void MoveEmbedded(HWND host, GtkWidget* widget, const RECT& rect) {
    port::driver::GtkDriver* gtk = port::driver::GtkHere();
    if (gtk == nullptr) return;
    const HWND top = TopLevelOf(host);
    // Unlike EmbedWidget, this only moves a widget in an existing GTK window and never creates
    // one.
    if (port::driver::TopWindow* t = gtk->Find(top))
        t->MoveEmbedded(widget, InTopLevel(host, top, rect));
}

void RemoveEmbedded(GtkWidget* widget) {
    if (port::driver::GtkDriver* gtk = port::driver::GtkHere()) gtk->RemoveEmbedded(widget);
}

}  // namespace port::gtk
