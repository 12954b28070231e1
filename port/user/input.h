// Input from the display driver into the window manager: it decides which
// window gets each event and queues the message there.
#pragma once

#include <port/windows.h>

namespace port::user {

// `message` is the client message the event stands for (WM_MOUSEMOVE,
// WM_LBUTTONDOWN... WM_MOUSEWHEEL); `doubleClick` turns a button-down into a
// double-click for windows whose class asks for them; `wheel` is the delta.
void MouseInput(UINT message, POINT screen, bool doubleClick = false, int wheel = 0);
void KeyInput(UINT virtualKey, bool down);

}  // namespace port::user
