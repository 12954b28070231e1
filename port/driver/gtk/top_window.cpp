#include "driver/gtk/top_window.h"

#include "driver/gtk/window_input.h"
#include "res/icon_image.h"
#include "sys/text_convert.h"
#include "user/own_calls.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <limits>

namespace port::driver {

namespace {

// X11 keeps window positions in 16 bits; the client parks windows far off screen.
int ToX(LONG v) {
    return static_cast<int>(std::clamp<LONG>(v, std::numeric_limits<std::int16_t>::min(),
                                             std::numeric_limits<std::int16_t>::max()));
}

// The desktop knows a program's windows by their class (WM_CLASS): that is the
// window class of the program's windows, the name its desktop entry gives as
// StartupWMClass, so the task bar and the launcher group them under the entry.
// GTK takes the class when it makes the window.
GtkWidget* NewWindowOfClass(HWND hwnd) {
    wchar_t name[256];
    if (GetClassNameW(hwnd, name, 256) > 0) gdk_set_program_class(port::Utf8FromWide(name).c_str());
    return gtk_window_new(GTK_WINDOW_TOPLEVEL);
}

// Every size of the window's class icon (_NET_WM_ICON), for the task bar, the
// window switcher and the title bars of a window manager to choose from.
void SetIcons(GtkWindow* window, HWND hwnd) {
    HICON icon = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd, GCLP_HICON));
    if (icon == nullptr) icon = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd, GCLP_HICONSM));
    GList* pixbufs = nullptr;
    for (const Surface* size : port::res::IconSizes(icon)) {
        GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, size->width, size->height);
        guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
        const int stride = gdk_pixbuf_get_rowstride(pixbuf);
        for (int y = 0; y < size->height; ++y) {
            const std::uint32_t* from = size->Row(y);
            guchar* to = rows + static_cast<size_t>(y) * stride;
            for (int x = 0; x < size->width; ++x, to += 4) {
                const std::uint32_t p = from[x];  // straight 0xAARRGGBB
                to[0] = static_cast<guchar>(p >> 16);
                to[1] = static_cast<guchar>(p >> 8);
                to[2] = static_cast<guchar>(p);
                to[3] = static_cast<guchar>(p >> 24);
            }
        }
        pixbufs = g_list_append(pixbufs, pixbuf);
    }
    if (pixbufs != nullptr) gtk_window_set_icon_list(window, pixbufs);
    g_list_free_full(pixbufs, g_object_unref);
}

}  // namespace

TopWindow::TopWindow(HWND hwnd, bool composited)
    : hwnd_(hwnd),
      composited_(composited),
      window_(NewWindowOfClass(hwnd)),
      fixed_(gtk_fixed_new()),
      canvas_(gtk_drawing_area_new()) {
    GtkWindow* w = GTK_WINDOW(window_);
    SetIcons(w, hwnd);
    gtk_window_set_decorated(w, FALSE);
    gtk_window_set_resizable(w, TRUE);
    gtk_widget_set_app_paintable(window_, TRUE);
    if (composited_) {
        if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window_)))
            gtk_widget_set_visual(window_, rgba);
    }
    gtk_container_add(GTK_CONTAINER(window_), fixed_);
    gtk_fixed_put(GTK_FIXED(fixed_), canvas_, 0, 0);
    g_signal_connect(canvas_, "draw", G_CALLBACK(&TopWindow::OnDraw), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(&TopWindow::OnDelete), this);
    g_signal_connect(window_, "window-state-event", G_CALLBACK(&TopWindow::OnState), this);
    // Moved to a screen of another scale: the picture's edges are made for the scale.
    g_signal_connect_swapped(window_, "notify::scale-factor",
                             G_CALLBACK(+[](TopWindow* me) { me->PictureChanged(); }), this);
    ConnectWindowInput(window_, canvas_);
    gtk_widget_show(fixed_);
    gtk_widget_show(canvas_);
}

TopWindow::~TopWindow() {
    if (refresh_ != 0) g_source_remove(refresh_);
    // Embedded widgets belong to whoever embedded them: they leave before the window goes.
    for (const Embedded& e : embedded_) gtk_container_remove(GTK_CONTAINER(fixed_), e.widget);
    gtk_widget_destroy(window_);
}

void TopWindow::Follow(const WindowInfo& info, GtkWindow* owner) {
    GtkWindow* w = GTK_WINDOW(window_);
    const int width = std::max<LONG>(1, info.rect.right - info.rect.left);
    const int height = std::max<LONG>(1, info.rect.bottom - info.rect.top);
    if (info.title != shown_.title || !placed_)
        gtk_window_set_title(w, port::Utf8FromWide(info.title).c_str());
    if (!placed_ || !EqualRect(&info.rect, &shown_.rect)) {
        gtk_widget_set_size_request(canvas_, width, height);
        gtk_window_resize(w, width, height);
        gtk_window_move(w, ToX(info.rect.left), ToX(info.rect.top));
        if (shown_.rect.right - shown_.rect.left != width ||
            shown_.rect.bottom - shown_.rect.top != height)
            PictureChanged();
    }
    if (!placed_ || info.topmost != shown_.topmost) gtk_window_set_keep_above(w, info.topmost);
    // Tool windows and owned windows have no taskbar entry, as on Windows.
    const bool inTaskbar = !(info.exStyle & WS_EX_TOOLWINDOW) && info.owner == nullptr;
    gtk_window_set_skip_taskbar_hint(w, !inTaskbar);
    gtk_window_set_skip_pager_hint(w, !inTaskbar);
    gtk_window_set_accept_focus(w, !(info.exStyle & WS_EX_NOACTIVATE));
    if (gtk_window_get_transient_for(w) != owner) gtk_window_set_transient_for(w, owner);
    if (!placed_ || info.layered.flags != shown_.layered.flags ||
        info.layered.key != shown_.layered.key || info.layered.alpha != shown_.layered.alpha ||
        info.layered.updated != shown_.layered.updated)
        PictureChanged();

    const bool show = info.visible && !info.minimized;
    if (show && !Shown()) {
        gtk_widget_show(window_);
        gtk_window_deiconify(w);
        // The window manager may have put it elsewhere while it was hidden.
        gtk_window_move(w, ToX(info.rect.left), ToX(info.rect.top));
    } else if (info.visible && info.minimized && !shown_.minimized) {
        gtk_window_iconify(w);
    } else if (!info.visible && shown_.visible) {
        gtk_widget_hide(window_);
    }
    shown_ = info;
    placed_ = true;
    // What changed out of view is converted once, as the window comes in, and at
    // once: its first picture on the screen is then its own.
    if (heldBack_ && !OutOfView()) {
        heldBack_ = false;
        whole_ = true;
        Refresh();
    }
}

void TopWindow::PictureChanged() {
    whole_ = true;
    PictureChanged(RECT{});
}

void TopWindow::PictureChanged(const RECT& changed) {
    UnionRect(&changed_, &changed_, &changed);
    // At the priority of input and pages: a busy page must not hold the picture back.
    if (refresh_ == 0)
        refresh_ = g_idle_add_full(G_PRIORITY_DEFAULT, &TopWindow::OnRefresh, this, nullptr);
}

gboolean TopWindow::OnRefresh(gpointer self) {
    auto* me = static_cast<TopWindow*>(self);
    me->refresh_ = 0;
    me->Refresh();
    return G_SOURCE_REMOVE;
}

void TopWindow::Refresh() {
    // Nobody sees a window out of view: its pixels wait until it comes in.
    if (OutOfView()) {
        heldBack_ = true;
        return;
    }
    const RECT changed = changed_;
    bool whole = whole_;
    changed_ = {};
    whole_ = false;
    std::vector<RECT> solid;
    for (const Embedded& e : embedded_) solid.push_back(e.rect);
    const int scale = gtk_widget_get_scale_factor(window_);
    bool shapeChanged = false;
    if (!port::user::UseWindowPicture(hwnd_, [&](const port::user::WindowPictureView& picture) {
            if (!whole && UpdateShownPicture(&picture_, picture, composited_, solid, scale, changed,
                                             &shapeChanged))
                return;
            picture_ = MakeShownPicture(picture, composited_, solid, scale);
            whole = shapeChanged = true;
        }))
        return;
    if (shapeChanged) {
        ++shapePasses_;
        gtk_widget_input_shape_combine_region(window_, picture_.inputShape.get());
        gtk_widget_shape_combine_region(window_, picture_.outputShape.get());
    }
    if (whole) {
        // The whole window: a new shape may uncover embedded widgets as well.
        gtk_widget_queue_draw(window_);
        lastRedrawn_ = {0, 0, picture_.basis.width, picture_.basis.height};
        return;
    }
    // Enlarged smoothly, a pixel blends into its neighbours' screen pixels, and
    // an edge pixel lends its colour to the cut ones beside it. GTK takes the
    // area in window pixels and scales it to the screen's itself.
    if (IsRectEmpty(&changed)) return;
    const int by = scale > 1 ? 2 : 0;
    const RECT area{changed.left - by, changed.top - by, changed.right + by, changed.bottom + by};
    gtk_widget_queue_draw_area(window_, area.left, area.top, area.right - area.left,
                               area.bottom - area.top);
    lastRedrawn_ = area;
}

gboolean TopWindow::OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
    auto* me = static_cast<TopWindow*>(self);
    // A compositor asks for windows out of view too; uploading them is wasted.
    if (me->OutOfView()) {
        me->heldBack_ = true;
        return TRUE;
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    PaintShown(cr, me->hwnd_, me->picture_);
    return TRUE;
}

// Closing from outside (a taskbar, the desktop's window list) is the window's
// own close, as the system menu's Close is on Windows.
gboolean TopWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
    PostMessageW(static_cast<TopWindow*>(self)->hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
}

// The window manager minimised or restored the window (its own buttons, a task
// bar's entry): the program hears it as the task bar of Windows tells it.
// Only a window manager that marks minimised windows (_NET_WM_STATE_HIDDEN) is
// heard: without one, GDK takes any unmapping it did not ask for, such as the
// X server's own when a window is hidden and shown again at once, for a
// minimise, and the program would hide a window nobody minimised.
gboolean TopWindow::OnState(GtkWidget* widget, GdkEventWindowState* event, gpointer self) {
    auto* me = static_cast<TopWindow*>(self);
    if (!(event->changed_mask & GDK_WINDOW_STATE_ICONIFIED)) return FALSE;
    if (!gdk_x11_screen_supports_net_wm_hint(gtk_widget_get_screen(widget),
                                             gdk_atom_intern_static_string("_NET_WM_STATE_HIDDEN")))
        return FALSE;
    const bool iconified = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
    if (me->placed_ && iconified != me->shown_.minimized)
        PostMessageW(me->hwnd_, WM_SYSCOMMAND, iconified ? SC_MINIMIZE : SC_RESTORE, 0);
    return FALSE;
}

// A press on a page activates the page's window, as a click on any child does on
// Windows; the page itself still gets the press.
gboolean TopWindow::OnEmbeddedPress(GtkWidget*, GdkEventButton*, gpointer self) {
    const HWND window = static_cast<TopWindow*>(self)->hwnd_;
    if (GetForegroundWindow() != window) SetForegroundWindow(window);
    return FALSE;
}

void TopWindow::SetCursor(GdkCursor* cursor) {
    if (GdkWindow* g = gtk_widget_get_window(canvas_)) gdk_window_set_cursor(g, cursor);
}

void TopWindow::Embed(GtkWidget* widget, const RECT& rect) {
    embedded_.push_back({widget, rect});
    g_signal_connect(widget, "button-press-event", G_CALLBACK(&TopWindow::OnEmbeddedPress), this);
    gtk_fixed_put(GTK_FIXED(fixed_), widget, rect.left, rect.top);
    gtk_widget_set_size_request(widget, std::max<LONG>(1, rect.right - rect.left),
                                std::max<LONG>(1, rect.bottom - rect.top));
    gtk_widget_show(widget);
    PictureChanged();
}

void TopWindow::MoveEmbedded(GtkWidget* widget, const RECT& rect) {
    for (Embedded& e : embedded_) {
        if (e.widget != widget) continue;
        if (EqualRect(&e.rect, &rect)) return;
        e.rect = rect;
        gtk_fixed_move(GTK_FIXED(fixed_), widget, rect.left, rect.top);
        gtk_widget_set_size_request(widget, std::max<LONG>(1, rect.right - rect.left),
                                    std::max<LONG>(1, rect.bottom - rect.top));
        // GTK grew the window around a widget placed beyond its edges, where Windows
        // clips the child: once the widget is back inside, the window takes its size again.
        if (placed_)
            gtk_window_resize(GTK_WINDOW(window_),
                              std::max<LONG>(1, shown_.rect.right - shown_.rect.left),
                              std::max<LONG>(1, shown_.rect.bottom - shown_.rect.top));
        PictureChanged();
    }
}

bool TopWindow::RemoveEmbedded(GtkWidget* widget) {
    const auto it = std::find_if(embedded_.begin(), embedded_.end(),
                                 [widget](const Embedded& e) { return e.widget == widget; });
    if (it == embedded_.end()) return false;
    embedded_.erase(it);
    g_signal_handlers_disconnect_by_data(widget, this);
    gtk_container_remove(GTK_CONTAINER(fixed_), widget);
    PictureChanged();
    return true;
}

}  // namespace port::driver
