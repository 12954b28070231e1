// What tests may ask of the headless display driver: the windows on its
// desktop (described as port/display.h describes them to a driver), their
// pixels, input, message boxes, menus, icons, time.
// Input calls only queue messages, as a real mouse would: the thread that owns
// the windows sees them when it next reads its queue (PumpMessages).
#pragma once

#include <port/display.h>
#include <port/windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace port {
struct Surface;
}

namespace port::test {

// Top-level windows, top of the z-order first.
std::vector<driver::WindowInfo> ListWindows();
bool GetWindowInfo(HWND window, driver::WindowInfo* info);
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
void ScriptMessageBoxAnswer(int answer);
// The user's doings while the next message box is open, run on the box's thread
// before it is answered, as a modal box's loop dispatches them: `action` may post
// to the thread's windows and then PumpMessages.
void WhileNextMessageBoxIsOpen(std::function<void()> action);
std::vector<driver::MessageBoxRecord> MessageBoxesShown();
void ClearMessageBoxes();

// Pop-up menus: each TrackPopupMenu takes the next scripted choice (a command;
// 0 dismisses the menu), or is dismissed when none is left, and is recorded. A
// choice that is not an enabled command of the menu dismisses it too.
void ScriptMenuChoice(UINT command);
std::vector<driver::MenuRecord> MenusShown();
void ClearMenus();

// Notification-area icons, in the order they were added.
std::vector<driver::TrayIconInfo> TrayIcons();
// The user does `mouseMessage` (WM_LBUTTONUP, WM_RBUTTONUP...) on the icon: its
// window gets the callback message, posted. False when there is no such icon.
bool ClickTrayIcon(HWND hwnd, UINT id, UINT mouseMessage);

// The part of a window's surface the display driver was told has new pixels
// since the last call, in the pixels of its top-level window; empty when none.
RECT TakeSurfaceChanged(HWND window);

// The part of the screen windows may fill (the screen less the taskbar);
// 0, 0, 1920, 1040 until a test moves the taskbar.
void SetWorkArea(const RECT& work);

// The cursor set last (SetCursor, or a window's class cursor).
HCURSOR CurrentCursor();

// GDI objects alive that are not stock objects (DCs included).
std::size_t LiveGdiObjects();

}  // namespace port::test
