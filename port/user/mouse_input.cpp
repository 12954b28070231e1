/*
 * Routes a mouse event from the driver to a window. MouseInput records the cursor and buttons and
 * lets a running move or size drag take the event. Otherwise it picks the capture window or
 * hit-tests the visible windows top first and updates TrackMouseEvent state. It then sends
 * WM_SETCURSOR, activates the top-level ancestor on a press, and posts the client or non-client
 * mouse message. The state lock is let go around every sent message and window call, so the target
 * is looked up again before posting.
 */
#include <port/user.h>

#include "user/hit_test.h"
#include "user/input.h"
#include "user/message_pump.h"
#include "user/mouse_tracking.h"
#include "user/move_size.h"

namespace port::user {

namespace {

UINT ButtonFlag(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            return MK_LBUTTON;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            return MK_RBUTTON;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            return MK_MBUTTON;
        default:
            return 0;
    }
}

bool IsDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

WPARAM KeyFlagsLocked() {
    const State& s = TheState();
    // Button bits come from the desktop state, Shift and Control from the key table.
    return s.buttons | (s.keys[VK_SHIFT] ? MK_SHIFT : 0) | (s.keys[VK_CONTROL] ? MK_CONTROL : 0);
}

// The window under the point that does not answer WM_NCHITTEST with
// HTTRANSPARENT, and its answer; the capture window takes everything.
HWND FindTarget(POINT screen, LRESULT* hit) {
    std::vector<HWND> candidates;
    {
        Lock hold(TheState().lock);
        if (TheState().capture != nullptr) {
            *hit = HTCLIENT;
            return TheState().capture;
        }
        // Only the deepest child of each top-level window is asked, top window first.
        for (HWND top : WindowsAtLocked(screen))
            candidates.push_back(DeepestChildLocked(top, screen));
    }
    for (HWND w : candidates) {
        *hit = SendToWindow(w, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
        if (*hit != HTTRANSPARENT) return w;
    }
    return nullptr;
}

}  // namespace

void MouseInput(UINT message, POINT screen, bool doubleClick, int wheel) {
    {
        State& s = TheState();
        Lock hold(s.lock);
        s.cursor = screen;
        // Buttons change before dispatch, so the posted wParam already shows this press or
        // release; move and wheel messages give flag 0 and change nothing.
        if (IsDown(message))
            s.buttons |= ButtonFlag(message);
        else
            s.buttons &= ~ButtonFlag(message);
    }
    // A running move or size loop takes the event; a left-button release ends it.
    if (FollowMoveSize(screen, message == WM_LBUTTONUP)) return;
    LRESULT hit = HTNOWHERE;
    const HWND target = FindTarget(screen, &hit);
    // A captured target gets client messages only and no WM_SETCURSOR.
    const bool captured = target != nullptr && target == GetCapture();
    // A disabled window takes no mouse input.
    const bool usable = target != nullptr && IsWindowEnabled(target);
    {
        Lock hold(TheState().lock);
        // A disabled or missing target ends tracking on every queue as if the mouse had left.
        TrackMouseMoveLocked(usable ? target : nullptr, hit);
    }
    if (!usable) return;
    if (!captured)
        SendToWindow(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MAKELPARAM(hit, message));
    if (IsDown(message) && !(GetWindowLongPtrW(target, GWL_EXSTYLE) & WS_EX_NOACTIVATE)) {
        HWND top = target;
        while (GetWindowLongPtrW(top, GWL_STYLE) & WS_CHILD) top = GetParent(top);
        if (GetForegroundWindow() != top) SetForegroundWindow(top);
    }
    Lock hold(TheState().lock);
    // Looked up again, since the window may have been destroyed while the lock was off.
    Window* w = FindLocked(target);
    if (w == nullptr) return;
    const RECT r = ScreenRectLocked(*w);
    UINT posted = message;
    WPARAM wParam = KeyFlagsLocked();
    LPARAM lParam = MAKELPARAM(screen.x - r.left, screen.y - r.top);
    if (message == WM_MOUSEWHEEL) {
        // The wheel delta goes in the high word, and wheel messages carry screen coordinates.
        wParam = MAKEWPARAM(wParam, wheel);
        lParam = MAKELPARAM(screen.x, screen.y);
    } else if (hit != HTCLIENT && !captured) {
        // Outside the client area: the non-client twin, with the hit-test code.
        posted = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        wParam = static_cast<WPARAM>(hit);
        lParam = MAKELPARAM(screen.x, screen.y);
    }
    if (doubleClick && IsDown(message) && (w->windowClass->info.style & CS_DBLCLKS))
        posted += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    PostLocked(*w->queue, MakeMessageLocked(target, posted, wParam, lParam));
}

}  // namespace port::user
