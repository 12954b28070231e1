/*
 * Drives a window drag. BeginMoveSize records the window, edge, start point and start rectangle in
 * the shared moveSize state. From then on MouseInput hands each event to FollowMoveSize before
 * normal dispatch, and it moves or resizes the window by the cursor's offset from the start. A
 * left-button release clears the state and sends WM_EXITSIZEMOVE. Edge 0 moves the window; the
 * WMSZ values choose which sides follow the cursor.
 */
#include <port/user.h>

#include "user/message_pump.h"
#include "user/move_size.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace port::user {

namespace {

bool IsMouseMessage(UINT message) {
    // The client mouse range, plus a range of the same size starting at WM_NCMOUSEMOVE for the
    // non-client messages.
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMOUSEMOVE + WM_MOUSELAST - WM_MOUSEFIRST);
}

bool IsLeftButtonUp(UINT message) {
    return message == WM_LBUTTONUP || message == WM_NCLBUTTONUP;
}

}  // namespace

void BeginMoveSize(HWND window, int edge) {
    // On a busy desktop the drag's motion and release can be queued before the
    // press that starts the loop is handled. The loop takes them from the queue
    // in order, as a modal loop would, and starts from where the press was.
    std::vector<MSG> queued;
    {
        State& s = TheState();
        Lock hold(s.lock);
        Window* w = FindLocked(window);
        // An edge outside 0 to WMSZ_BOTTOMRIGHT starts no drag.
        if (w == nullptr || edge < 0 || edge > WMSZ_BOTTOMRIGHT) return;
        ThreadQueue& q = *w->queue;
        const bool releaseQueued = std::any_of(q.posted.begin(), q.posted.end(), [](const MSG& m) {
            return IsLeftButtonUp(m.message);
        });
        // A press whose release was handled already starts nothing.
        if (!(s.buttons & MK_LBUTTON) && !releaseQueued) return;
        std::deque<MSG> kept;
        bool taking = true;
        // Mouse messages are taken up to and including the first left release; other messages, and
        // mouse messages after it, stay queued in order.
        for (const MSG& m : q.posted) {
            if (taking && IsMouseMessage(m.message)) {
                queued.push_back(m);
                taking = !IsLeftButtonUp(m.message);
            } else {
                kept.push_back(m);
            }
        }
        q.posted.swap(kept);
        // The start point is messagePos, the position of the last message removed, which is the
        // press being handled.
        s.moveSize = MoveSize{window, edge, q.messagePos, ScreenRectLocked(*w)};
    }
    SendToWindow(window, WM_ENTERSIZEMOVE, 0, 0);
    // The taken messages are replayed in order; when one is the release, the drag ends within this
    // call.
    for (const MSG& m : queued) FollowMoveSize(m.pt, IsLeftButtonUp(m.message));
}

bool FollowMoveSize(POINT cursor, bool buttonUp) {
    MoveSize m;
    {
        State& s = TheState();
        Lock hold(s.lock);
        m = s.moveSize;
        if (m.window == nullptr) return false;
        // Cleared under the lock on release, so later events go to normal dispatch, while the copy
        // still places the window one last time.
        if (buttonUp) s.moveSize = MoveSize{};
    }
    const int dx = cursor.x - m.start.x;
    const int dy = cursor.y - m.start.y;
    RECT r = m.startRect;
    if (m.edge == 0) {
        // The whole rectangle moves, and SWP_NOSIZE keeps its size.
        OffsetRect(&r, dx, dy);
    } else {
        const bool left =
            m.edge == WMSZ_LEFT || m.edge == WMSZ_TOPLEFT || m.edge == WMSZ_BOTTOMLEFT;
        const bool right =
            m.edge == WMSZ_RIGHT || m.edge == WMSZ_TOPRIGHT || m.edge == WMSZ_BOTTOMRIGHT;
        const bool top = m.edge == WMSZ_TOP || m.edge == WMSZ_TOPLEFT || m.edge == WMSZ_TOPRIGHT;
        const bool bottom =
            m.edge == WMSZ_BOTTOM || m.edge == WMSZ_BOTTOMLEFT || m.edge == WMSZ_BOTTOMRIGHT;
        // Sides cannot cross, e.g. a left edge at 0 of a 0 to 100 rectangle dragged by 150 stops
        // at 100, giving zero width.
        if (left) r.left = std::min(r.left + dx, r.right);
        if (right) r.right = std::max(r.right + dx, r.left);
        if (top) r.top = std::min(r.top + dy, r.bottom);
        if (bottom) r.bottom = std::max(r.bottom + dy, r.top);
    }
    SetWindowPos(m.window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (m.edge == 0 ? SWP_NOSIZE : 0));
    // Sent after the final SetWindowPos, so the window sees its last position first.
    if (buttonUp) SendToWindow(m.window, WM_EXITSIZEMOVE, 0, 0);
    return true;
}

}  // namespace port::user
