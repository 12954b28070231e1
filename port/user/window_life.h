// The end of a window's life.
#pragma once

#include "user/window.h"

namespace port::user {

// Removes a window and its children from the desktop without any message:
// after WM_NCDESTROY, after a failed WM_NCCREATE, or when its thread ends.
void ForgetWindow(HWND window);

}  // namespace port::user
