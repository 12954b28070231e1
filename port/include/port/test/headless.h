// What tests (and the run command's dump) may ask of the headless display
// driver: the windows on its desktop, their pixels, input, message boxes, time.
// Input calls only queue messages, as a real mouse would: the thread that owns
// the windows sees them when it next reads its queue (PumpMessages).
#pragma once

#include <port/windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace port {
struct Surface;
}

namespace port::test {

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

// Top-level windows, top of the z-order first.
std::vector<WindowInfo> ListWindows();
bool GetWindowInfo(HWND window, WindowInfo* info);
// One line per window, as the run command prints them.
std::string DescribeWindows();

// A top-level window's own pixels (B, G, R, A as stored).
bool CaptureWindow(HWND window, Surface* pixels);
// A top-level window as the screen shows it, with straight alpha: 0 where it
// is invisible (key colour, alpha 0, outside its region), 255 where opaque.
bool CaptureShownWindow(HWND window, Surface* pixels);
// The desktop as a screen would show it: windows bottom to top over a black
// background, layered windows blended by their attributes; opaque.
Surface CaptureDesktop();
// Writes pixels (B, G, R, straight alpha) as an 8-bit RGBA PNG file.
bool SavePng(const Surface& pixels, const std::string& path);

enum class Button { Left, Right, Middle };
void MouseMove(int x, int y);
void MouseDown(int x, int y, Button button = Button::Left);
void MouseUp(int x, int y, Button button = Button::Left);
void Click(int x, int y, Button button = Button::Left);
// Down, up, a second down that windows of a CS_DBLCLKS class get as a double
// click, and up. Single clicks never merge into double clicks here: there is no
// timing to guess from.
void DoubleClick(int x, int y, Button button = Button::Left);
void MouseWheel(int x, int y, int delta);
void KeyDown(UINT virtualKey);
void KeyUp(UINT virtualKey);
void KeyPress(UINT virtualKey);

// Dispatches every message the calling thread's queue holds; returns how many.
int PumpMessages();
// Moves the desktop's clock on, so hover and other timeouts fall due without
// waiting; they are delivered when their threads next read their queues.
void AdvanceClock(DWORD milliseconds);

// Message boxes: each MessageBoxW takes the next scripted answer, or its default
// button when none is left, and is recorded.
struct MessageBoxRecord {
    HWND owner = nullptr;
    std::wstring text;
    std::wstring caption;
    UINT type = 0;
    int answer = 0;
};
void ScriptMessageBoxAnswer(int answer);
std::vector<MessageBoxRecord> MessageBoxesShown();
void ClearMessageBoxes();

// Pop-up menus: each TrackPopupMenu takes the next scripted choice (a command;
// 0 dismisses the menu), or is dismissed when none is left, and is recorded. A
// choice that is not an enabled command of the menu dismisses it too.
struct MenuItemInfo {
    UINT command = 0;  // 0 for separators and pop-ups
    std::wstring text;
    bool checked = false;
    bool enabled = true;
    bool separator = false;
    bool popup = false;
};
struct MenuRecord {
    HWND owner = nullptr;
    POINT at{};  // screen
    UINT flags = 0;
    std::vector<MenuItemInfo> items;
    UINT choice = 0;
};
void ScriptMenuChoice(UINT command);
std::vector<MenuRecord> MenusShown();
void ClearMenus();

// Notification-area icons, in the order they were added.
struct TrayIconInfo {
    HWND hwnd = nullptr;
    UINT id = 0;
    UINT callbackMessage = 0;
    HICON icon = nullptr;
    std::wstring tip;
};
std::vector<TrayIconInfo> TrayIcons();
// The user does `mouseMessage` (WM_LBUTTONUP, WM_RBUTTONUP...) on the icon: its
// window gets the callback message, posted. False when there is no such icon.
bool ClickTrayIcon(HWND hwnd, UINT id, UINT mouseMessage);

// The part of the screen windows may fill (the screen less the taskbar);
// 0, 0, 1920, 1040 until a test moves the taskbar.
void SetWorkArea(const RECT& work);

// The cursor set last (SetCursor, or a window's class cursor).
HCURSOR CurrentCursor();

// GDI objects alive that are not stock objects (DCs included).
std::size_t LiveGdiObjects();

}  // namespace port::test
