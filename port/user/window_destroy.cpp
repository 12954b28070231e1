/*
 * Tears windows down in two layers. Under the lock, ForgetWindow removes a window and all its
 * descendants from the state and clears every global and per-queue reference to them, including
 * their posted messages. Outside the lock it then deletes their regions and tells the display
 * driver. DestroyWindow is the path with messages: it marks and hides the window, releases
 * capture, and destroys the windows it owns. It then sends WM_DESTROY parent first and
 * WM_NCDESTROY children first, and only then forgets the window.
 */
#include <port/user.h>

#include "driver/display_driver.h"
#include "user/message_pump.h"
#include "user/window_life.h"
#include "user/window_pos.h"
#include "user/window_tree.h"

#include <algorithm>

namespace port::user {

namespace {

// With the lock held: every reference to the window goes, and so does the
// window; the region it owned is handed back for deleting without the lock.
void ForgetLocked(Window& w, std::vector<HRGN>* regions, std::vector<HWND>* gone) {
    // The children list is copied because unlinking each child edits it during the loop; children
    // go before their parent.
    for (HWND child : std::vector<HWND>(w.children))
        if (Window* c = FindLocked(child)) ForgetLocked(*c, regions, gone);
    State& s = TheState();
    UnlinkLocked(w);
    if (s.foreground == w.handle) s.foreground = nullptr;
    if (s.capture == w.handle) s.capture = nullptr;
    if (s.moveSize.window == w.handle) s.moveSize = MoveSize{};
    ThreadQueue& q = *w.queue;
    if (q.active == w.handle) q.active = nullptr;
    // Focus is dropped when it sits on this window or on any window counted as its child.
    if (q.focus == w.handle || IsChildLocked(w.handle, q.focus)) q.focus = nullptr;
    if (q.tracking.window == w.handle) q.tracking = MouseTracking{};
    // Messages already posted to the window are discarded, so none is retrieved for a handle that
    // no longer exists.
    q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(),
                                  [&](const MSG& m) { return m.hwnd == w.handle; }),
                   q.posted.end());
    // Windows it owned stay alive but lose their owner, whatever thread they belong to.
    for (auto& entry : s.windows)
        if (entry.second->owner == w.handle) entry.second->owner = nullptr;
    // Regions are only collected here; DeleteObject runs after the lock is released.
    if (w.region != nullptr) regions->push_back(w.region);
    gone->push_back(w.handle);
    // Erasing destroys the Window itself, so w must not be touched after this line.
    s.windows.erase(w.handle);
}

// WM_DESTROY reaches the parent before its children; the child list is read after the call because
// the procedure may change it.
void SendDestroy(HWND window) {
    CallWindowProcedure(window, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        Lock hold(TheState().lock);
        if (Window* w = FindLocked(window)) children = w->children;
    }
    for (HWND child : children) SendDestroy(child);
}

// WM_NCDESTROY goes the other way: children first, the parent last.
void SendNcDestroy(HWND window) {
    std::vector<HWND> children;
    {
        Lock hold(TheState().lock);
        if (Window* w = FindLocked(window)) children = w->children;
    }
    for (HWND child : children) SendNcDestroy(child);
    CallWindowProcedure(window, WM_NCDESTROY, 0, 0);
}

}  // namespace

void ForgetWindow(HWND window) {
    std::vector<HRGN> regions;
    std::vector<HWND> gone;
    {
        Lock hold(TheState().lock);
        // An unknown handle leaves nothing to do.
        if (Window* w = FindLocked(window)) ForgetLocked(*w, &regions, &gone);
    }
    for (HRGN r : regions) DeleteObject(r);
    // The driver hears of each removed handle, descendants first, once the lock is free.
    for (HWND h : gone) port::driver::Driver().WindowDestroyed(h);
}

}  // namespace port::user

using namespace port::user;

BOOL DestroyWindow(HWND window) {
    bool child;
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        if (w == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // Only the thread that owns a window may destroy it.
        if (!IsCurrentThread(*w)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // A second call, e.g. from a WM_DESTROY handler, succeeds without repeating the teardown.
        if (w->destroying) return TRUE;
        w->destroying = true;
        child = !w->TopLevel();
    }
    // A top-level window is hidden through SetWindowPosHere, so activation passes to another
    // window before any destroy message.
    if (IsWindowVisible(window)) {
        if (child)
            ShowWindowHere(window, SW_HIDE);
        else
            SetWindowPosHere(
                window, nullptr, 0, 0, 0, 0,
                SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
    if (GetCapture() == window) ReleaseCapture();
    // Owned windows go first, whole; those of other threads only lose their owner.
    std::vector<HWND> owned;
    {
        Lock hold(TheState().lock);
        owned = OwnedLocked(window);
    }
    for (HWND h : owned) {
        // DestroyWindow refuses an owned window of another thread, so such a window is only
        // detached from its owner.
        if (!DestroyWindow(h)) {
            Lock hold(TheState().lock);
            if (Window* o = FindLocked(h)) o->owner = nullptr;
        }
    }
    SendDestroy(window);
    SendNcDestroy(window);
    ForgetWindow(window);
    return TRUE;
}
