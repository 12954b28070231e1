/*
 * Gives the reason no display is usable, and ends the program when the in-memory desktop would
 * first show something. End writes the program's short name and the reason to stderr, then exits
 * with status 1 without running exit handlers.
 */
#include "driver/no_display_driver.h"

#include "user/window_snapshot.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace port::driver {

std::string NoDisplayReason(const char* display, const char* waylandDisplay) {
    // DISPLAY is checked first, so a set DISPLAY that did not open gives the X message even in a
    // Wayland session.
    if (display != nullptr && *display != '\0')
        return std::string("cannot open the X display \"") + display + "\"";
    if (waylandDisplay != nullptr && *waylandDisplay != '\0')
        return "this Wayland session has no XWayland: the program's windows need an X display "
               "(DISPLAY); enable XWayland in the desktop's settings";
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set; run it on a desktop, or "
           "under Xvfb";
}

void NoDisplayDriver::WindowChanged(HWND window) {
    WindowInfo info;
    // Only a visible top-level window ends the program; hidden windows and child windows do not.
    if (port::user::WindowInfoOf(window, &info) && info.parent == nullptr && info.visible) End();
}

// Every message box ends the program. No value is returned because End never returns.
int NoDisplayDriver::MessageBox(HWND, const std::wstring&, const std::wstring&, UINT) {
    End();
}

void NoDisplayDriver::End() const {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why_.c_str());
    std::fflush(stderr);
    // Nothing is left to close cleanly: the window manager may hold its lock here.
    std::_Exit(1);
}

}  // namespace port::driver
