// What the window manager hands a display driver to show, and what the driver
// hands back: a top-level window's state, a pop-up menu's items, a
// notification-area icon, and the message boxes and menus it was asked to
// show. Tests read the same descriptions through port/test/headless.h.
#pragma once

#include <port/windows.h>

#include <string>
#include <vector>

namespace port::driver {

// How a layered window shows its surface.
struct LayeredInfo {
    bool layered = false;  // WS_EX_LAYERED
    bool updated = false;  // pixels came from UpdateLayeredWindow
    DWORD flags = 0;       // ULW_* when updated, else LWA_*; 0: nothing set yet (invisible)
    COLORREF key = 0;
    BYTE alpha = 255;            // constant alpha
    bool perPixelAlpha = false;  // AC_SRC_ALPHA: the surface is premultiplied BGRA
};

struct WindowInfo {
    HWND hwnd = nullptr;
    std::wstring className;
    std::wstring title;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{};  // screen coordinates
    bool visible = false;
    bool minimized = false;
    bool maximized = false;
    bool topmost = false;
    bool enabled = true;
    HWND owner = nullptr;
    HWND parent = nullptr;
    DWORD threadId = 0;
    LayeredInfo layered;
};

// One item of a pop-up menu, as the driver shows it.
struct MenuItemInfo {
    UINT command = 0;  // 0 for separators and pop-ups
    std::wstring text;
    bool checked = false;
    bool enabled = true;
    bool separator = false;
    bool popup = false;
};

// A notification-area icon.
struct TrayIconInfo {
    HWND hwnd = nullptr;
    UINT id = 0;
    UINT callbackMessage = 0;
    HICON icon = nullptr;
    std::wstring tip;
};

// A message box the driver showed, and the button that answered it.
struct MessageBoxRecord {
    HWND owner = nullptr;
    std::wstring text;
    std::wstring caption;
    UINT type = 0;
    int answer = 0;
};

// A pop-up menu the driver showed, and the command chosen (0: dismissed).
struct MenuRecord {
    HWND owner = nullptr;
    POINT at{};  // screen
    UINT flags = 0;
    std::vector<MenuItemInfo> items;
    UINT choice = 0;
};

}  // namespace port::driver
