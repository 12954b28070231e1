// Which window a screen point falls on, by geometry and pixels alone.
#pragma once

#include "user/window.h"

#include <vector>

namespace port::user {

// With the lock held: the visible top-level windows that show a pixel at the
// point (layered windows' invisible pixels and points outside a window region
// let it through), top first.
std::vector<HWND> WindowsAtLocked(POINT screen);
// With the lock held: the deepest visible child of `top` under the point.
HWND DeepestChildLocked(HWND top, POINT screen);

}  // namespace port::user
