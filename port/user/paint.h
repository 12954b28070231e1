// Update regions and the WM_PAINT they make.
#pragma once

#include "user/window.h"

namespace port::user {

// With the lock held: a window of the thread that needs painting and matches
// the GetMessage window filter, or null.
HWND PaintWindowLocked(const ThreadQueue& queue, HWND filter);
// With the lock held: adds a client rectangle (null: all of it) to the update
// region of a visible window.
void InvalidateLocked(Window& window, const RECT* rect, bool erase);
// Whether GetMessage's window filter lets a message for `window` through.
bool FilterMatchesLocked(HWND filter, HWND window);

}  // namespace port::user
