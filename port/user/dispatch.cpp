#include <port/user.h>

#include "user/message_pump.h"

LRESULT DispatchMessageW(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) return 0;
    {
        // Only the thread that owns a window runs its procedure.
        port::user::Lock hold(port::user::TheState().lock);
        const port::user::Window* w = port::user::FindLocked(msg->hwnd);
        if (w == nullptr || !port::user::IsCurrentThread(*w)) return 0;
    }
    return port::user::CallWindowProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

namespace {

// The character a key stands for, or 0 for keys that type nothing.
WCHAR CharacterOf(UINT key, bool shift) {
    if (key >= 'A' && key <= 'Z') return static_cast<WCHAR>(shift ? key : key - 'A' + 'a');
    if (key >= '0' && key <= '9') return static_cast<WCHAR>(key);
    switch (key) {
        case VK_SPACE:
            return L' ';
        case VK_RETURN:
            return L'\r';
        case VK_BACK:
            return L'\b';
        case VK_TAB:
            return L'\t';
        case VK_ESCAPE:
            return 0x1B;
        default:
            return 0;
    }
}

}  // namespace

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    const WCHAR c = CharacterOf(static_cast<UINT>(msg->wParam), GetKeyState(VK_SHIFT) < 0);
    if (c == 0) return TRUE;
    // The character is the next message the thread reads, ahead of the key-up.
    port::user::Lock hold(port::user::TheState().lock);
    port::user::Window* w = port::user::FindLocked(msg->hwnd);
    if (w == nullptr) return TRUE;
    w->queue->posted.push_front(port::user::MakeMessageLocked(
        msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, c, msg->lParam));
    return TRUE;
}
