#include <port/user.h>

#include "user/input.h"
#include "user/message_pump.h"

namespace port::user {

// Keys go to the focus window of the foreground window's thread, or to the
// foreground window itself when nothing there has the focus.
void KeyInput(UINT virtualKey, bool down) {
    State& s = TheState();
    Lock hold(s.lock);
    s.keys[virtualKey & 0xFF] = down;
    Window* foreground = FindLocked(s.foreground);
    if (foreground == nullptr) return;
    const HWND focus = foreground->queue->focus ? foreground->queue->focus : foreground->handle;
    const LPARAM lParam = down ? 1 : static_cast<LPARAM>(0xC0000001u);
    PostLocked(*foreground->queue,
               MakeMessageLocked(focus, down ? WM_KEYDOWN : WM_KEYUP, virtualKey, lParam));
}

}  // namespace port::user

using namespace port::user;

SHORT GetKeyState(int key) {
    State& s = TheState();
    Lock hold(s.lock);
    bool down = s.keys[static_cast<size_t>(key) & 0xFF];
    if (key == VK_LBUTTON) down = (s.buttons & MK_LBUTTON) != 0;
    if (key == VK_RBUTTON) down = (s.buttons & MK_RBUTTON) != 0;
    return down ? static_cast<SHORT>(0x8000) : 0;
}
