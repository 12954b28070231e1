#include <port/user.h>

#include "user/message_pump.h"

using namespace port::user;

// One capture for the desktop: while it is set, every mouse message goes to
// that window, in its client coordinates.
HWND SetCapture(HWND window) {
    HWND old;
    {
        Lock hold(TheState().lock);
        if (FindLocked(window) == nullptr) return nullptr;
        old = TheState().capture;
        TheState().capture = window;
    }
    if (old != nullptr && old != window)
        SendToWindow(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return old;
}

BOOL ReleaseCapture() {
    HWND old;
    {
        Lock hold(TheState().lock);
        old = TheState().capture;
        TheState().capture = nullptr;
    }
    if (old != nullptr) SendToWindow(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    Lock hold(TheState().lock);
    return TheState().capture;
}
