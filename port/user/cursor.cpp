/*
 * Keeps the current cursor shape and position in the shared desktop state and tells the display
 * driver about shape changes. LoadCursorW serves only the built-in cursor numbers and returns the
 * number itself as the handle, so loading the same cursor twice gives equal handles with nothing
 * to free. SetCursorPos goes through the mouse input path instead of writing the position
 * directly.
 */
#include <port/user.h>

#include "driver/display_driver.h"
#include "user/input.h"
#include "user/window.h"

#include <algorithm>
#include <array>

using namespace port::user;

// The system cursors are shared: the handle of each is its resource number.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    static constexpr std::array<WORD, 13> kSystem = {
        32512, 32513, 32514, 32515, 32642, 32643, 32644, 32645, 32646, 32648, 32649, 32650, 32651};
    const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    // A cursor from an instance or with a string name is refused, and only the listed numbers
    // pass; e.g. IDC_ARROW, 32512, comes back as handle 32512.
    if (instance != nullptr || !IS_INTRESOURCE(name) ||
        std::find(kSystem.begin(), kSystem.end(), id) == kSystem.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(id));
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old;
    {
        Lock hold(TheState().lock);
        old = TheState().cursorShape;
        TheState().cursorShape = cursor;
    }
    // The driver is told outside the lock, and only when the shape differs, so setting the same
    // cursor on every mouse move costs nothing.
    if (old != cursor) port::driver::Driver().CursorChanged(cursor);
    return old;
}

HCURSOR GetCursor() {
    Lock hold(TheState().lock);
    return TheState().cursorShape;
}

BOOL GetCursorPos(LPPOINT point) {
    if (point == nullptr) return FALSE;
    Lock hold(TheState().lock);
    *point = TheState().cursor;
    return TRUE;
}

// Moving the cursor is a mouse move like any other.
BOOL SetCursorPos(int x, int y) {
    port::user::MouseInput(WM_MOUSEMOVE, POINT{x, y});
    return TRUE;
}
