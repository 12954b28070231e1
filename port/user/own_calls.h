// USER calls that the window manager and the display drivers make of USER
// themselves, but the client does not: declared for them here, not in
// include/port/user.h, which holds what the client calls.
#pragma once

#include <port/windows.h>

BOOL IsZoomed(HWND window);
UINT GetDoubleClickTime();
BOOL PtInRect(const RECT* rect, POINT point);
BOOL IntersectRect(LPRECT result, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT result, const RECT* a, const RECT* b);
