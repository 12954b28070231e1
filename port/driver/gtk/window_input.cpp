/*
 * Turns GTK mouse, wheel and key events into the client's Windows-style input, passed on through
 * port::user::MouseInput and KeyInput in screen coordinates. ConnectWindowInput attaches the
 * handlers with no user data, so none of them knows which window it serves. Button presses go
 * through IsDoubleClick, whose one static LastPress is shared by every connected canvas. Keys are
 * looked up with VirtualKeyOf, and any key it maps to 0 is left to GTK.
 */
#include "driver/gtk/window_input.h"

#include "user/input.h"
#include "user/own_calls.h"

#include <cstdlib>

namespace port::driver {

namespace {

// Root coordinates are truncated toward zero, so 10.7 becomes 10.
POINT RootPoint(double x, double y) {
    return POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
}

// GDK numbers the left, middle and right buttons 1, 2 and 3; for any other button, 0 tells
// OnButton to leave the event to GTK.
UINT ButtonMessage(guint button, bool down) {
    switch (button) {
        case 1:
            return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        case 2:
            return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        case 3:
            return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        default:
            return 0;
    }
}

// GTK reports a double click as press, release, press and an extra
// double-press event; the client wants down, up, double-click, up. So the
// second press itself becomes the double click, by Windows' own rule: same
// button, inside the double-click time and the double-click box.
struct LastPress {
    guint button = 0;
    guint32 time = 0;
    POINT at{};
    bool wasDouble = false;
};

// wasDouble keeps a third quick press from counting as a second double click: press one is plain,
// press two is double, and press three is plain again. The box is split around the last press, so
// a double-click box 4 pixels wide allows 2 pixels either way. The unsigned subtraction keeps the
// gap right across a wrap of the event clock.
bool IsDoubleClick(LastPress& last, guint button, guint32 time, POINT at) {
    const bool isDouble = !last.wasDouble && last.button == button &&
                          time - last.time <= GetDoubleClickTime() &&
                          std::abs(at.x - last.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                          std::abs(at.y - last.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // Every press is recorded, double or not, so the next press is compared with this one.
    last = {button, time, at, isDouble};
    return isDouble;
}

gboolean OnButton(GtkWidget*, GdkEventButton* e, gpointer) {
    static LastPress last;
    // GTK's extra double- and triple-press events are swallowed, because the second plain press
    // already became the double click.
    if (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE) return TRUE;
    const bool down = e->type == GDK_BUTTON_PRESS;
    const UINT message = ButtonMessage(e->button, down);
    if (message == 0) return FALSE;
    const POINT at = RootPoint(e->x_root, e->y_root);
    // Only presses are checked, so releases leave the recorded press alone.
    const bool isDouble = down && IsDoubleClick(last, e->button, e->time, at);
    port::user::MouseInput(message, at, isDouble);
    return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* e, gpointer) {
    port::user::MouseInput(WM_MOUSEMOVE, RootPoint(e->x_root, e->y_root));
    return TRUE;
}

// The mouse went to another window (of ours or not): the window manager
// follows it there, so leave tracking ends.
gboolean OnLeave(GtkWidget*, GdkEventCrossing* e, gpointer) {
    // A crossing into a child of the canvas is not a leave. FALSE lets other handlers see the
    // event.
    if (e->detail != GDK_NOTIFY_INFERIOR)
        port::user::MouseInput(WM_MOUSEMOVE, RootPoint(e->x_root, e->y_root));
    return FALSE;
}

gboolean OnScroll(GtkWidget*, GdkEventScroll* e, gpointer) {
    int delta = 0;
    // WHEEL_DELTA is one notch and up is positive, as on Windows. A smooth delta_y of 0.5 downward
    // gives -60. Deltas small enough to truncate to 0 send nothing.
    if (e->direction == GDK_SCROLL_UP) delta = WHEEL_DELTA;
    if (e->direction == GDK_SCROLL_DOWN) delta = -WHEEL_DELTA;
    if (e->direction == GDK_SCROLL_SMOOTH) delta = static_cast<int>(-e->delta_y * WHEEL_DELTA);
    if (delta != 0)
        port::user::MouseInput(WM_MOUSEWHEEL, RootPoint(e->x_root, e->y_root), false, delta);
    return TRUE;
}

// Keys go to the page when it has the focus; otherwise to the client's windows.
gboolean OnKey(GtkWidget* window, GdkEventKey* e, gpointer) {
    // With no focus widget, or with a drawing area in focus, the key is the client's.
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    if (focus != nullptr && !GTK_IS_DRAWING_AREA(focus)) return FALSE;
    const UINT key = VirtualKeyOf(e->keyval);
    if (key == 0) return FALSE;
    // Release events come here too, and they pass false.
    port::user::KeyInput(key, e->type == GDK_KEY_PRESS);
    return TRUE;
}

}  // namespace

// The table is searched first, then the ranges. Left and right Shift, Control and Alt all give the
// generic code.
UINT VirtualKeyOf(guint keyval) {
    struct Pair {
        guint keyval;
        UINT key;
    };
    static const Pair kKeys[] = {
        {GDK_KEY_BackSpace, VK_BACK},
        {GDK_KEY_Tab, VK_TAB},
        {GDK_KEY_ISO_Left_Tab, VK_TAB},
        {GDK_KEY_Return, VK_RETURN},
        {GDK_KEY_KP_Enter, VK_RETURN},
        {GDK_KEY_Shift_L, VK_SHIFT},
        {GDK_KEY_Shift_R, VK_SHIFT},
        {GDK_KEY_Control_L, VK_CONTROL},
        {GDK_KEY_Control_R, VK_CONTROL},
        {GDK_KEY_Alt_L, VK_MENU},
        {GDK_KEY_Alt_R, VK_MENU},
        {GDK_KEY_Escape, VK_ESCAPE},
        {GDK_KEY_space, VK_SPACE},
        {GDK_KEY_Left, VK_LEFT},
        {GDK_KEY_Up, VK_UP},
        {GDK_KEY_Right, VK_RIGHT},
        {GDK_KEY_Down, VK_DOWN},
        {GDK_KEY_Delete, VK_DELETE},
    };
    for (const Pair& p : kKeys)
        if (p.keyval == keyval) return p.key;
    // 0x70 is VK_F1, so F5 gives 0x74.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return 0x70 + (keyval - GDK_KEY_F1);
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return '0' + (keyval - GDK_KEY_0);
    // Virtual keys have no case, so GDK_KEY_c and GDK_KEY_C both give 'C'.
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return 'A' + (keyval - GDK_KEY_a);
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return 'A' + (keyval - GDK_KEY_A);
    return 0;
}

void ConnectWindowInput(GtkWidget* window, GtkWidget* canvas) {
    // Without these masks the canvas is not sent the pointer events that the handlers below need.
    gtk_widget_add_events(canvas, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK |
                                      GDK_LEAVE_NOTIFY_MASK | GDK_ENTER_NOTIFY_MASK);
    g_signal_connect(canvas, "button-press-event", G_CALLBACK(OnButton), nullptr);
    g_signal_connect(canvas, "button-release-event", G_CALLBACK(OnButton), nullptr);
    g_signal_connect(canvas, "motion-notify-event", G_CALLBACK(OnMotion), nullptr);
    g_signal_connect(canvas, "leave-notify-event", G_CALLBACK(OnLeave), nullptr);
    g_signal_connect(canvas, "scroll-event", G_CALLBACK(OnScroll), nullptr);
    // The keys are connected on the toplevel, which is why OnKey looks up the focused widget
    // first.
    g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), nullptr);
    g_signal_connect(window, "key-release-event", G_CALLBACK(OnKey), nullptr);
}

}  // namespace port::driver
