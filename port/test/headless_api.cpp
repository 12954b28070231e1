// The test hooks of the headless desktop: a library of their own that only
// tests link, over what the window manager and the headless driver keep.
#include <port/test/headless.h>

#include "driver/headless/desktop_pictures.h"
#include "driver/headless/headless_driver.h"
#include "gdi/objects.h"
#include "shell/notify_icons.h"
#include "user/clock.h"
#include "user/input.h"
#include "user/window_snapshot.h"

#include <utility>

namespace port::test {

namespace {

// Maps a button to its down message. MouseUp relies on each up message being the next value, e.g.
// WM_LBUTTONDOWN + 1 is WM_LBUTTONUP.
UINT DownMessage(Button b) {
    return b == Button::Left    ? WM_LBUTTONDOWN
           : b == Button::Right ? WM_RBUTTONDOWN
                                : WM_MBUTTONDOWN;
}

}  // namespace

std::vector<driver::WindowInfo> ListWindows() {
    return port::user::TopLevelWindows();
}
bool GetWindowInfo(HWND window, driver::WindowInfo* info) {
    return port::user::WindowInfoOf(window, info);
}
std::string DescribeWindows() {
    return port::driver::DescribeWindows();
}

bool CaptureWindow(HWND window, Surface* pixels) {
    return port::user::CopyWindowPixels(window, pixels);
}
bool CaptureShownWindow(HWND window, Surface* pixels) {
    return port::driver::CaptureShownWindow(window, pixels);
}
Surface CaptureDesktop() {
    return port::driver::CaptureDesktop();
}
bool SavePng(const Surface& pixels, const std::string& path) {
    return port::driver::SavePng(pixels, path);
}

void MouseMove(int x, int y) {
    port::user::MouseInput(WM_MOUSEMOVE, POINT{x, y});
}
void MouseDown(int x, int y, Button b) {
    port::user::MouseInput(DownMessage(b), POINT{x, y});
}
void MouseUp(int x, int y, Button b) {
    port::user::MouseInput(DownMessage(b) + 1, POINT{x, y});
}

void Click(int x, int y, Button b) {
    MouseDown(x, y, b);
    MouseUp(x, y, b);
}

// Sends the sequence a real double click produces: down and up, then a second down passed with the
// doubleClick flag, then up.
void DoubleClick(int x, int y, Button b) {
    Click(x, y, b);
    port::user::MouseInput(DownMessage(b), POINT{x, y}, /*doubleClick=*/true);
    MouseUp(x, y, b);
}

// The wheel delta is passed through unchanged; the two arguments before it are the position and a
// false doubleClick flag.
void MouseWheel(int x, int y, int delta) {
    port::user::MouseInput(WM_MOUSEWHEEL, POINT{x, y}, false, delta);
}

void KeyDown(UINT key) {
    port::user::KeyInput(key, true);
}
void KeyUp(UINT key) {
    port::user::KeyInput(key, false);
}
void KeyPress(UINT key) {
    KeyDown(key);
    KeyUp(key);
}

// Dispatches the calling thread's queued messages without blocking and returns how many were
// dispatched. WM_QUIT is not counted.
int PumpMessages() {
    int count = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Leave the quit request for the caller's own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            // The loop must stop here: the quit message was just posted again, so peeking on would
            // fetch it forever.
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++count;
    }
    return count;
}

// Moves only the desktop clock, so hover and timeouts measured against DesktopNow fall due without
// the test sleeping.
void AdvanceClock(DWORD milliseconds) {
    port::user::AdvanceDesktopClock(milliseconds);
}

// The headless driver gives this answer to a later message box in place of a user.
void ScriptMessageBoxAnswer(int answer) {
    port::driver::Headless().ScriptAnswer(answer);
}
void WhileNextMessageBoxIsOpen(std::function<void()> action) {
    port::driver::Headless().WhileNextBoxOpen(std::move(action));
}
std::vector<driver::MessageBoxRecord> MessageBoxesShown() {
    return port::driver::Headless().Shown();
}
void ClearMessageBoxes() {
    port::driver::Headless().ClearShown();
}

void ScriptMenuChoice(UINT command) {
    port::driver::Headless().ScriptMenuChoice(command);
}
std::vector<driver::MenuRecord> MenusShown() {
    return port::driver::Headless().MenusShown();
}
void ClearMenus() {
    port::driver::Headless().ClearMenus();
}

std::vector<driver::TrayIconInfo> TrayIcons() {
    return port::shell::NotifyIcons();
}
bool ClickTrayIcon(HWND hwnd, UINT id, UINT mouseMessage) {
    return port::shell::NotifyIconClicked(hwnd, id, mouseMessage);
}

RECT TakeSurfaceChanged(HWND window) {
    return port::driver::Headless().TakeSurfaceChanged(window);
}

void SetWorkArea(const RECT& work) {
    port::driver::Headless().SetWorkArea(work);
}

// Reads the shape last passed to SetCursor, so a test can check what WM_SETCURSOR handling chose.
HCURSOR CurrentCursor() {
    return GetCursor();
}

// A test can compare this count before and after an action to find GDI objects that were never
// freed.
std::size_t LiveGdiObjects() {
    return port::gdi::CountLiveObjects();
}

}  // namespace port::test
