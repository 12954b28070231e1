#include "driver/gtk/gtk_driver.h"

#include <port/gtk_display.h>

#include "driver/gtk/cursors.h"
#include "user/window_snapshot.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>

#include <cstdio>

namespace port::driver {

namespace {

RECT RectOf(const GdkRectangle& r) {
    return RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

GtkDriver* g_driver = nullptr;
// The largest window the program will show, in desktop pixels; 0: none named.
SIZE g_largestWindow{0, 0};

RECT Divided(const RECT& r, int by) {
    return RECT{r.left / by, r.top / by, r.right / by, r.bottom / by};
}

// The largest scale, up to the desktop's own, at which the largest window fits
// the work area (in the screen's own pixels); 1 when none does.
int ScaleThatFits(const RECT& deviceWork, int desktopScale) {
    int scale = desktopScale;
    while (scale > 1 && (g_largestWindow.cx * scale > deviceWork.right - deviceWork.left ||
                         g_largestWindow.cy * scale > deviceWork.bottom - deviceWork.top))
        --scale;
    return scale;
}

DisplayDriver* OpenGtkDriver() {
    // The client places, parks and drags its own windows, which Wayland does not
    // allow a client to do: it always runs on X11 (XWayland on a Wayland desktop).
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(nullptr, nullptr)) return nullptr;
    g_driver = new GtkDriver;
    return g_driver;
}

}  // namespace

GtkDriver* GtkHere() {
    if (g_driver == nullptr || &Driver() != g_driver || !g_driver->RunsEventsHere()) return nullptr;
    return g_driver;
}

GtkDriver::GtkDriver() : composited_(gdk_screen_is_composited(gdk_screen_get_default())) {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
    GdkRectangle area{0, 0, 1024, 768};
    if (monitor != nullptr) gdk_monitor_get_geometry(monitor, &area);
    screen_ = RectOf(area);
    if (monitor != nullptr) gdk_monitor_get_workarea(monitor, &area);
    work_ = RectOf(area);
    // A window larger than the work area at the desktop's scale would hang over
    // its edges, controls and all: the windows are then drawn at the largest scale
    // at which it fits. The monitor's rectangles are taken in the screen's own
    // pixels first, as GDK keeps them from before the change.
    const int desktopScale = monitor != nullptr ? gdk_monitor_get_scale_factor(monitor) : 1;
    const RECT deviceScreen{screen_.left * desktopScale, screen_.top * desktopScale,
                            screen_.right * desktopScale, screen_.bottom * desktopScale};
    const RECT deviceWork{work_.left * desktopScale, work_.top * desktopScale,
                          work_.right * desktopScale, work_.bottom * desktopScale};
    const int scale = ScaleThatFits(deviceWork, desktopScale);
    if (scale != desktopScale) {
        gdk_x11_display_set_window_scale(display, scale);
        screen_ = Divided(deviceScreen, scale);
        work_ = Divided(deviceWork, scale);
    }
    if (!composited_)
        std::fprintf(stderr,
                     "display driver gtk: no compositing manager; translucent windows are cut "
                     "to their opaque part\n");
}

bool GtkDriver::RunsEventsHere() const {
    return std::this_thread::get_id() == thread_;
}

void GtkDriver::WaitForEvents(long long timeoutMs) {
    GMainContext* context = g_main_context_default();
    if (timeoutMs == 0) {
        // What is pending, but never without end: input keeps coming while it runs.
        for (int i = 0; i < 64 && g_main_context_iteration(context, FALSE); ++i) {
        }
        return;
    }
    guint timer = 0;
    if (timeoutMs > 0)
        timer = g_timeout_add_full(
            G_PRIORITY_DEFAULT, static_cast<guint>(timeoutMs),
            [](gpointer) { return G_SOURCE_REMOVE; }, nullptr, nullptr);
    g_main_context_iteration(context, TRUE);
    if (timer != 0) {
        if (GSource* s = g_main_context_find_source_by_id(context, timer)) g_source_destroy(s);
    }
}

void GtkDriver::Wake() {
    g_main_context_wakeup(g_main_context_default());
}

void GtkDriver::OnGtkThread(std::function<void()> call) {
    if (RunsEventsHere()) {
        call();
        return;
    }
    // A source of the GTK thread's context, never a call here: a thread that is
    // not GTK's may acquire the default context while GTK's thread is between
    // two waits, and g_main_context_invoke would then run the call on this one.
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(
        source,
        [](gpointer data) {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(call)),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    g_source_attach(source, g_main_context_default());
    g_source_unref(source);
}

TopWindow* GtkDriver::Find(HWND topLevel) {
    const auto it = windows_.find(topLevel);
    return it == windows_.end() ? nullptr : it->second.get();
}

TopWindow* GtkDriver::Show(HWND topLevel) {
    WindowInfo info;
    if (!port::user::WindowInfoOf(topLevel, &info) || info.parent != nullptr) return nullptr;
    TopWindow* top = Find(topLevel);
    if (top == nullptr) {
        top = (windows_[topLevel] = std::make_unique<TopWindow>(topLevel, composited_)).get();
        if (cursor_ != nullptr) top->SetCursor(CursorFor(cursor_));
    }
    TopWindow* owner = info.owner ? Find(info.owner) : nullptr;
    top->Follow(info, owner ? owner->Window() : nullptr);
    return top;
}

void GtkDriver::RemoveEmbedded(GtkWidget* widget) {
    for (auto& entry : windows_)
        if (entry.second->RemoveEmbedded(widget)) return;
}

void GtkDriver::WindowChanged(HWND window) {
    OnGtkThread([this, window] {
        WindowInfo info;
        if (!port::user::WindowInfoOf(window, &info)) return;
        // A child's pixels are its top-level window's; its place matters to embedded widgets only.
        if (info.parent != nullptr) return;
        Show(window);
        Restack();
    });
}

void GtkDriver::WindowDestroyed(HWND window) {
    OnGtkThread([this, window] {
        windows_.erase(window);
        if (foreground_ == window) foreground_ = nullptr;
    });
}

void GtkDriver::SurfaceChanged(HWND window, const RECT& changed) {
    OnGtkThread([this, window, changed] {
        HWND top = window;
        while (HWND parent = GetParent(top)) {
            if (!(GetWindowLongPtrW(top, GWL_STYLE) & WS_CHILD)) break;
            top = parent;
        }
        if (TopWindow* t = Find(top)) t->PictureChanged(changed);
    });
}

// GTK stacks the windows as the window manager does, and activates its foreground window.
void GtkDriver::Restack() {
    // Presenting raises the window, also above the windows it owns: the stacking
    // below puts them back above it, as Windows keeps owned windows.
    bool presented = false;
    const HWND foreground = GetForegroundWindow();
    if (foreground != foreground_) {
        foreground_ = foreground;
        TopWindow* t = Find(foreground);
        if (t != nullptr && t->Shown()) {
            gtk_window_present_with_time(t->Window(), GDK_CURRENT_TIME);
            presented = true;
        }
    }
    std::vector<HWND> order;
    for (const WindowInfo& w : port::user::TopLevelWindows()) {
        TopWindow* t = Find(w.hwnd);
        if (t != nullptr && t->Shown()) order.push_back(w.hwnd);
    }
    if (order != stacked_ || presented) {
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (GdkWindow* g = gtk_widget_get_window(GTK_WIDGET(Find(*it)->Window())))
                gdk_window_raise(g);
        stacked_ = order;
    }
}

void GtkDriver::CursorChanged(HCURSOR cursor) {
    OnGtkThread([this, cursor] {
        cursor_ = cursor;
        GdkCursor* shape = CursorFor(cursor);
        for (auto& entry : windows_) entry.second->SetCursor(shape);
    });
}

bool GtkDriver::ToggleShowingDesktop() {
    if (!RunsEventsHere()) return false;
    GdkScreen* screen = gdk_screen_get_default();
    if (!gdk_x11_screen_supports_net_wm_hint(screen,
                                             gdk_atom_intern_static_string("_NET_SHOWING_DESKTOP")))
        return false;
    GdkDisplay* display = gdk_screen_get_display(screen);
    Display* x = GDK_DISPLAY_XDISPLAY(display);
    const Window root = GDK_WINDOW_XID(gdk_screen_get_root_window(screen));
    const Atom showing = gdk_x11_get_xatom_by_name_for_display(display, "_NET_SHOWING_DESKTOP");
    // The manager says on the root window whether the desktop is shown now.
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    bool shown = false;
    if (XGetWindowProperty(x, root, showing, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &value) == Success &&
        value != nullptr && format == 32 && count == 1)
        shown = *reinterpret_cast<const long*>(value) != 0;
    if (value != nullptr) XFree(value);
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = root;
    ask.xclient.message_type = showing;
    ask.xclient.format = 32;
    ask.xclient.data.l[0] = shown ? 0 : 1;
    XSendEvent(x, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
    // The program may end right after: the request leaves now.
    XFlush(x);
    return true;
}

}  // namespace port::driver

namespace port::gtk {

void UseGtkDriver() {
    driver::UseToolkitDriver(&driver::OpenGtkDriver);
}

void FitLargestWindow(int width, int height) {
    driver::g_largestWindow = SIZE{width, height};
}

}  // namespace port::gtk
