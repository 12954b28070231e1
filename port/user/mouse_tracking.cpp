/*
 * Keeps TrackMouseEvent state, at most one tracked window per thread queue. TrackMouseEvent arms
 * it when the cursor is over the window. TrackMouseMoveLocked runs on each mouse move to post
 * WM_MOUSELEAVE or restart the hover timer. PostDueHoverLocked runs when the thread reads its
 * queue and posts WM_MOUSEHOVER once the time is up. All of them run under the state lock.
 */
#include <port/user.h>

#include "user/clock.h"
#include "user/hit_test.h"
#include "user/message_pump.h"
#include "user/mouse_tracking.h"

#include <cstdlib>

namespace port::user {

namespace {
constexpr DWORD kDefaultHoverTime = 400;
constexpr int kHoverBoxHalf = 2;  // the hover box is 4 x 4 pixels
}  // namespace

void TrackMouseMoveLocked(HWND target, LRESULT hit) {
    State& s = TheState();
    for (auto& entry : s.queues) {
        ThreadQueue& q = *entry.second;
        MouseTracking& t = q.tracking;
        if (t.window == nullptr) continue;
        // Leaving the client area counts as leaving, even over the same window's frame; tracking
        // is reset and must be armed again.
        if (target != t.window || hit != HTCLIENT) {
            if (t.flags & TME_LEAVE)
                PostLocked(q, MakeMessageLocked(t.window, WM_MOUSELEAVE, 0, 0));
            t = MouseTracking{};
            continue;
        }
        // A move of more than 2 pixels on either axis restarts the timer, e.g. origin (100,100)
        // and cursor (103,100) restart it from (103,100).
        if (std::abs(s.cursor.x - t.hoverOrigin.x) > kHoverBoxHalf ||
            std::abs(s.cursor.y - t.hoverOrigin.y) > kHoverBoxHalf) {
            t.hoverOrigin = s.cursor;
            t.hoverDue = DesktopNow() + t.hoverTime;
        }
    }
}

long long PostDueHoverLocked(ThreadQueue& q) {
    MouseTracking& t = q.tracking;
    if (t.window == nullptr || !(t.flags & TME_HOVER)) return 0;
    // Not yet due: the deadline is returned so the reader can wait until then.
    if (DesktopNow() < t.hoverDue) return t.hoverDue;
    const Window* w = FindLocked(t.window);
    const State& s = TheState();
    if (w != nullptr) {
        const RECT r = ScreenRectLocked(*w);
        // wParam holds the button flags; lParam holds the cursor relative to the window's screen
        // rectangle.
        PostLocked(q, MakeMessageLocked(t.window, WM_MOUSEHOVER, s.buttons,
                                        MAKELPARAM(s.cursor.x - r.left, s.cursor.y - r.top)));
    }
    // Hover is told once; leave tracking goes on.
    t.flags &= ~TME_HOVER;
    if (t.flags == 0) t = MouseTracking{};
    return 0;
}

}  // namespace port::user

using namespace port::user;

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
    if (track == nullptr || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    State& s = TheState();
    Lock hold(s.lock);
    Window* w = FindLocked(track->hwndTrack);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    MouseTracking& t = w->queue->tracking;
    const DWORD kinds = track->dwFlags & (TME_HOVER | TME_LEAVE);
    if (track->dwFlags & TME_CANCEL) {
        // Cancel clears the kinds only when this queue tracks that very window; a state with no
        // kinds left is then reset.
        if (t.window == track->hwndTrack) t.flags &= ~kinds;
        if (t.flags == 0) t = MouseTracking{};
        return TRUE;
    }
    const std::vector<HWND> under = WindowsAtLocked(s.cursor);
    // Only the deepest child under the topmost window at the cursor counts as being over it.
    const bool over =
        !under.empty() && DeepestChildLocked(under.front(), s.cursor) == track->hwndTrack;
    if (!over) {
        // Asked to watch a window the mouse is not in: it has already left.
        if (kinds & TME_LEAVE)
            PostLocked(*w->queue, MakeMessageLocked(track->hwndTrack, WM_MOUSELEAVE, 0, 0));
        return TRUE;
    }
    t.window = track->hwndTrack;
    t.flags = kinds;
    // HOVER_DEFAULT selects the 400 default.
    t.hoverTime = track->dwHoverTime == HOVER_DEFAULT ? kDefaultHoverTime : track->dwHoverTime;
    t.hoverOrigin = s.cursor;
    t.hoverDue = DesktopNow() + t.hoverTime;
    // Wakes the thread so its reader sets its wait by the new hover deadline.
    w->queue->wake.notify_all();
    return TRUE;
}

BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT track) {
    return TrackMouseEvent(track);
}
