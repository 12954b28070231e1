// The table of functions between the window manager (port/user) and whatever
// shows its windows. USER owns windows, messages and z-order; a driver only
// shows surfaces, answers what the screen looks like, and feeds input back
// through port/user/input.h.
#pragma once

#include <port/display.h>
#include <port/windows.h>

#include <string>
#include <vector>

namespace port::driver {

class DisplayDriver {
public:
    virtual ~DisplayDriver() = default;

    virtual RECT ScreenRect() const = 0;
    virtual RECT WorkArea() const = 0;

    // A window's place, size, visibility or z-order changed; it was destroyed;
    // its surface has new pixels (after EndPaint, ReleaseDC, a layered update)
    // or a new region. `changed` is the part that may differ, in the pixels of
    // its top-level window's surface: a driver need take anew only that part.
    virtual void WindowChanged(HWND window) = 0;
    virtual void WindowDestroyed(HWND window) = 0;
    virtual void SurfaceChanged(HWND window, const RECT& changed) = 0;
    virtual void CursorChanged(HCURSOR cursor) = 0;

    // A modal message box: returns the button the user chose (IDOK, IDYES...).
    virtual int MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                           UINT type) = 0;

    // The calling thread has read everything in its queue and is about to wait.
    virtual void QueueIdle() = 0;

    // A driver with an event loop of its own (a toolkit's) runs it on the thread
    // that shows the windows; that thread's waits for messages run it too.
    virtual bool RunsEventsHere() const { return false; }
    // On that thread: runs the driver's events until Wake(), an event that may
    // have queued messages, or `timeoutMs` (0: only what is pending; negative:
    // no limit).
    virtual void WaitForEvents(long long timeoutMs) {}
    // Any thread, even holding the window manager's lock: ends WaitForEvents early.
    virtual void Wake() {}

    // A modal pop-up menu at `at` (screen): returns the command the user chose, 0
    // when the menu was dismissed. Without a way to show one, it is dismissed.
    virtual UINT TrackPopupMenu(HWND owner, POINT at, UINT flags,
                                const std::vector<MenuItemInfo>& items);
    // A notification-area icon was added or changed, or (`removed`) deleted; its
    // clicks come back through the shell's NotifyIconClicked. False when the
    // desktop has no notification area to show it in.
    virtual bool TrayIconChanged(const TrayIconInfo& icon, bool removed);
    // Shows the desktop, or brings back what showing it hid, by the desktop's
    // own means; false where the desktop has none.
    virtual bool ToggleShowingDesktop() { return false; }
};

// A program that links a toolkit's driver names it at its entry, before its first
// window (port/gtk_display.h): `open` gives the driver, or null when no display
// opens. Every other program, the unit tests among them, has only the headless
// desktop and carries no toolkit.
void UseToolkitDriver(DisplayDriver* (*open)());

// The driver TH_DISPLAY_DRIVER names ("headless" or "gtk"); without it, gtk
// where the program named it, else headless. A program with gtk whose display
// does not open ends at its first window shown (no_display_driver.h). The
// headless driver also reads TH_HEADLESS_DUMP_DIR and TH_HEADLESS_QUIT_WHEN_IDLE
// (headless/idle_dump.cpp).
DisplayDriver& Driver();

}  // namespace port::driver
