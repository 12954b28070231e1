// One top-level window of the client as a GTK window: a fixed container with
// the window's picture at the bottom and any embedded native widgets (the
// browser's page) above it. Per-pixel alpha shows through an RGBA visual where
// a compositor runs; otherwise, and for colour keys and window regions, the
// window gets input and output shapes from its picture.
#pragma once

#include "driver/gtk/shown_picture.h"

#include <port/display.h>
#include <port/windows.h>

#include <gtk/gtk.h>

#include <memory>
#include <vector>

namespace port::driver {

class TopWindow {
public:
    TopWindow(HWND hwnd, bool composited);
    ~TopWindow();
    TopWindow(const TopWindow&) = delete;
    TopWindow& operator=(const TopWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    GtkWindow* Window() const { return GTK_WINDOW(window_); }
    // Takes the place, size, visibility and flags the window manager holds.
    void Follow(const WindowInfo& info, GtkWindow* owner);
    // Takes the window's pixels anew (soon, once for any number of calls): all
    // of them, or those of `changed` (window coordinates).
    void PictureChanged();
    void PictureChanged(const RECT& changed);
    void SetCursor(GdkCursor* cursor);
    bool Shown() const { return shown_.visible && !shown_.minimized; }
    // What the refreshes did: how many times they gave GTK new shapes, and the
    // part of the window the last one asked GTK to draw.
    int ShapePasses() const { return shapePasses_; }
    RECT LastRedrawn() const { return lastRedrawn_; }
    // Whether a refresh is due soon, and whether one waits for the window to
    // come into view.
    bool RefreshDue() const { return refresh_ != 0; }
    bool HeldBack() const { return heldBack_; }

    // Native widgets at a rectangle of the window (window coordinates).
    void Embed(GtkWidget* widget, const RECT& rect);
    void MoveEmbedded(GtkWidget* widget, const RECT& rect);
    bool RemoveEmbedded(GtkWidget* widget);

private:
    struct Embedded {
        GtkWidget* widget;
        RECT rect;
    };

    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
    static gboolean OnRefresh(gpointer self);
    static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer self);
    static gboolean OnState(GtkWidget* widget, GdkEventWindowState* event, gpointer self);
    static gboolean OnEmbeddedPress(GtkWidget* widget, GdkEventButton* event, gpointer self);
    void Refresh();
    // Left of or above the screen's origin: no part of it can show. The client
    // parks its windows there while their pages load.
    bool OutOfView() const {
        return placed_ && (shown_.rect.right <= 0 || shown_.rect.bottom <= 0);
    }

    const HWND hwnd_;
    const bool composited_;
    GtkWidget* window_;
    GtkWidget* fixed_;
    GtkWidget* canvas_;
    ShownPicture picture_;  // nothing shown until the first refresh
    std::vector<Embedded> embedded_;
    WindowInfo shown_{};  // what GTK was last told
    bool placed_ = false;
    guint refresh_ = 0;   // the pending refresh's source
    RECT changed_{};      // what the pending refresh takes anew...
    bool whole_ = false;  // ...unless it takes everything
    int shapePasses_ = 0;
    RECT lastRedrawn_{};
    bool heldBack_ = false;  // pixels changed or asked for while out of view
};

}  // namespace port::driver
