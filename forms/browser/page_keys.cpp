/*
 * Picks the keyboard messages a form passes to its page first; the Control letters count only
 * while GetKeyState reports Control held down.
 */
#include "forms/browser/page_keys.h"

bool IsPageKey(const MSG* msg) {
    if (msg->message < WM_KEYFIRST || msg->message > 0x109) return false;
    if (msg->message == WM_KEYUP) return true;
    switch (msg->wParam) {
        case VK_TAB:
        case VK_RETURN:
        case VK_DELETE:
            return true;
        case 'C':
        case 'V':
        case 'X':
        case 'Z':
            return GetKeyState(VK_CONTROL) < 0;
        default:
            return false;
    }
}
