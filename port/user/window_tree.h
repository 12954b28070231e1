// Where windows stand: the z-order of top-level windows (topmost ones first,
// owned windows always above their owners) and each parent's children.
#pragma once

#include "user/window.h"

#include <vector>

namespace port::user {

// All with the lock held.
void InsertLocked(Window& window);  // a new window: top of its band
void UnlinkLocked(Window& window);  // out of the z-order or its parent's list
// HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a sibling to go below.
void PlaceLocked(Window& window, HWND insertAfter);
// Top-level windows the window owns, top first.
std::vector<HWND> OwnedLocked(HWND owner);
bool IsChildLocked(HWND parent, HWND window);

}  // namespace port::user
