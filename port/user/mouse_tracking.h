// TrackMouseEvent's hover and leave notices.
#pragma once

#include "user/window.h"

namespace port::user {

// With the lock held, on every mouse move the desktop delivers: restarts the
// hover time when the mouse left the hover box, and posts WM_MOUSELEAVE when it
// left the tracked window's client area (`target` and `hit` say where it is).
void TrackMouseMoveLocked(HWND target, LRESULT hit);
// With the lock held, when a thread reads its queue: posts a WM_MOUSEHOVER that
// has fallen due. Returns when the next one falls due (0: none pending).
long long PostDueHoverLocked(ThreadQueue& queue);

}  // namespace port::user
