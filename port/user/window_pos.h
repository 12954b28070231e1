// Placement and visibility of windows that belong to the calling thread
// (the public calls forward other threads' windows to their own thread).
#pragma once

#include "user/window.h"

namespace port::user {

BOOL SetWindowPosHere(HWND window, HWND insertAfter, int x, int y, int width, int height,
                      UINT flags);
BOOL ShowWindowHere(HWND window, int command);

}  // namespace port::user

namespace port::user {

// Flags WM_WINDOWPOSCHANGED carries when the client area did not move or change
// size, so DefWindowProcW knows to send no WM_MOVE or WM_SIZE.
constexpr UINT kNoClientSize = 0x0800;
constexpr UINT kNoClientMove = 0x1000;

}  // namespace port::user
