/*
 * Tracks each thread's active and focused windows in its queue, plus one desktop-wide foreground
 * window, all under the shared state lock. Each function decides and updates state under the lock,
 * then sends WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS or WM_ENABLE after releasing it. ActivateHere
 * acts only on the calling thread's windows, so SetForegroundWindow and EnableWindow run their
 * work on the window's own thread. SetFocus first activates its target's top-level window, which
 * keeps focus and activation in step.
 */
#include <port/user.h>

#include "driver/display_driver.h"
#include "user/focus.h"
#include "user/message_pump.h"
#include "user/window_tree.h"

namespace port::user {

void ActivateHere(HWND window) {
    HWND old;
    bool newForeground;
    {
        State& s = TheState();
        Lock hold(s.lock);
        // Activation works on the top-level ancestor, so passing a child's handle activates the
        // window that contains it.
        Window* w = TopLevelLocked(FindLocked(window));
        // Windows of another thread are ignored here; callers reach them through
        // RunOnWindowThread.
        if (w == nullptr || !IsCurrentThread(*w)) return;
        window = w->handle;
        old = w->queue->active;
        // The foreground is set even when activation does not change, but the driver is told only
        // when the foreground actually moves.
        newForeground = s.foreground != window;
        s.foreground = window;
        if (old != window) w->queue->active = window;
    }
    // The display gives the foreground window the keyboard (a click activates a
    // window even where no window manager would).
    if (newForeground) port::driver::Driver().WindowChanged(window);
    if (old == window) return;
    // The losing window receives WA_INACTIVE with the new window's handle before the gaining
    // window receives WA_ACTIVE with the old handle, which is null when nothing was active.
    if (old != nullptr)
        CallWindowProcedure(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
    CallWindowProcedure(window, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
}

void ActivateOtherHere(HWND leaving) {
    HWND next = nullptr;
    bool focusInside = false;
    {
        State& s = TheState();
        Lock hold(s.lock);
        Window* w = FindLocked(leaving);
        // Only the thread's current active window passes activation on; when any other window
        // leaves, nothing changes.
        if (w == nullptr || w->queue->active != leaving) return;
        // A successor must be visible, not minimised, enabled, on the same thread queue, and not
        // the leaving window itself.
        auto usable = [&](const Window* c) {
            return c != nullptr && c->handle != leaving && c->Visible() && !c->minimized &&
                   !(c->style & WS_DISABLED) && c->queue == w->queue;
        };
        // The owner is preferred. Otherwise the earliest usable entry in zOrder is taken.
        if (usable(FindLocked(w->owner))) next = w->owner;
        for (size_t i = 0; next == nullptr && i < s.zOrder.size(); ++i)
            if (usable(FindLocked(s.zOrder[i]))) next = s.zOrder[i];
        // With no successor, activation is cleared, and so is the foreground if the leaving window
        // held it. Focus is dropped only if it sits in the leaving window or one of its children.
        if (next == nullptr) {
            w->queue->active = nullptr;
            if (s.foreground == leaving) s.foreground = nullptr;
            focusInside = w->queue->focus == leaving || IsChildLocked(leaving, w->queue->focus);
        }
    }
    // The leaving window is still the queue's active window, so ActivateHere itself sends it
    // WA_INACTIVE.
    if (next != nullptr) return ActivateHere(next);
    CallWindowProcedure(leaving, WM_ACTIVATE, WA_INACTIVE, 0);
    if (focusInside) SetFocus(nullptr);
}

}  // namespace port::user

using namespace port::user;

HWND SetFocus(HWND window) {
    // Focus is per thread: a window on another queue is refused with null, and so is one that does
    // not exist.
    const std::shared_ptr<ThreadQueue> q = CurrentQueue();
    HWND top = nullptr;
    {
        Lock hold(TheState().lock);
        if (window != nullptr) {
            Window* w = FindLocked(window);
            if (w == nullptr || w->queue != q) return nullptr;
            top = TopLevelLocked(w)->handle;
        }
    }
    // Activation runs with the lock released, because it sends messages.
    if (top != nullptr && top != GetActiveWindow()) ActivateHere(top);
    HWND old;
    {
        Lock hold(TheState().lock);
        // The window is looked up again, because the activation messages may have destroyed it.
        if (window != nullptr && FindLocked(window) == nullptr) return nullptr;
        old = q->focus;
        // Setting focus to the window that already has it sends nothing.
        if (old == window) return old;
        q->focus = window;
    }
    // WM_KILLFOCUS carries the window gaining focus and WM_SETFOCUS the window losing it; either
    // handle may be null.
    if (old != nullptr) CallWindowProcedure(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window != nullptr)
        CallWindowProcedure(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() {
    const auto q = CurrentQueue();
    Lock hold(TheState().lock);
    return q->focus;
}

HWND SetActiveWindow(HWND window) {
    // The previous active window is read first, so it is what gets returned even though
    // ActivateHere then changes it.
    const HWND old = GetActiveWindow();
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        if (w == nullptr || !w->TopLevel() || !IsCurrentThread(*w)) return nullptr;
    }
    ActivateHere(window);
    return old;
}

HWND GetActiveWindow() {
    const auto q = CurrentQueue();
    Lock hold(TheState().lock);
    return q->active;
}

BOOL SetForegroundWindow(HWND window) {
    if (!IsWindow(window)) return FALSE;
    // ActivateHere ignores windows of other threads, so activation runs on the window's own
    // thread. TRUE is returned for any window that exists.
    RunOnWindowThread(window, [=] {
        ActivateHere(window);
        return LRESULT{0};
    });
    return TRUE;
}

HWND GetForegroundWindow() {
    Lock hold(TheState().lock);
    return TheState().foreground;
}

BOOL IsWindowEnabled(HWND window) {
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    return w != nullptr && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    bool wasDisabled, loseFocus = false;
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        if (w == nullptr) return FALSE;
        wasDisabled = (w->style & WS_DISABLED) != 0;
        // When the window is already in the requested state, nothing changes and no WM_ENABLE is
        // sent; the return still reports the earlier disabled state.
        if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
        w->style = enable ? (w->style & ~WS_DISABLED) : (w->style | WS_DISABLED);
        // Disabling a window that holds its thread's focus takes the focus away. This runs on the
        // window's own thread, because SetFocus works on the calling thread's queue.
        loseFocus = !enable && w->queue->focus == window;
    }
    if (loseFocus)
        RunOnWindowThread(window, [] { return reinterpret_cast<LRESULT>(SetFocus(nullptr)); });
    SendToWindow(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    // Returns TRUE when the window was disabled before the call, e.g. enabling a disabled window
    // returns TRUE.
    return wasDisabled ? TRUE : FALSE;
}
