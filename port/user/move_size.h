// The move and sizing loops of WM_SYSCOMMAND SC_MOVE / SC_SIZE. They are not
// modal here: the call that starts one returns at once, and the window then
// follows the mouse until the left button goes up.
#pragma once

#include <port/windows.h>

namespace port::user {

// Starts a loop if the left button is down, or its release is still queued;
// edge 0 moves, WMSZ_* sizes.
void BeginMoveSize(HWND window, int edge);
// Mouse input while a loop runs goes here instead of to windows; false when no
// loop runs.
bool FollowMoveSize(POINT cursor, bool buttonUp);

}  // namespace port::user
