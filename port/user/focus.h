// Activation, focus and the foreground window, for windows of the calling thread.
#pragma once

#include "user/window.h"

namespace port::user {

// Makes a top-level window the thread's active window and the foreground
// window: WM_ACTIVATE to the window losing and the window gaining activation.
void ActivateHere(HWND window);
// The active window is going away (hidden, minimised, destroyed): its owner, or
// else the thread's top visible window, takes over.
void ActivateOtherHere(HWND leaving);

}  // namespace port::user
