// Moving messages between threads: posting, sending, and running a call on the
// thread that owns a window.
#pragma once

#include "user/window.h"

#include <functional>

namespace port::user {

// A message stamped with the desktop's time and cursor; call with the lock held.
MSG MakeMessageLocked(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// With the lock held: appends to a queue and wakes its thread.
void PostLocked(ThreadQueue& queue, const MSG& msg);
// With the lock held: handles every call other threads sent to this queue,
// letting go of the lock while each one runs.
void HandleSentLocked(Lock& lock, ThreadQueue& queue);

// Calls the procedure of a window of this thread; 0 when the window is gone.
LRESULT CallWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// SendMessageW: the procedure runs on the window's thread and this returns when
// it has; meanwhile this thread handles what others send to it.
LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs `call` on the thread that owns the window, at once when that is this
// thread, and returns its result; 0 when the window or its thread is gone.
LRESULT RunOnWindowThread(HWND window, const std::function<LRESULT()>& call);

}  // namespace port::user
