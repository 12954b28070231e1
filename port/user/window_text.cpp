#include <port/user.h>

#include "user/message_pump.h"

// Text goes through WM_SETTEXT / WM_GETTEXT, so a window procedure can answer
// for itself; DefWindowProcW keeps it.
BOOL SetWindowTextW(HWND window, LPCWSTR text) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return static_cast<BOOL>(
        port::user::SendToWindow(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextW(HWND window, LPWSTR text, int size) {
    if (text == nullptr || size <= 0) return 0;
    text[0] = L'\0';
    return static_cast<int>(port::user::SendToWindow(window, WM_GETTEXT, static_cast<WPARAM>(size),
                                                     reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthW(HWND window) {
    return static_cast<int>(port::user::SendToWindow(window, WM_GETTEXTLENGTH, 0, 0));
}
