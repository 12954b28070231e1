#include <port/user.h>

#include "driver/display_driver.h"
#include "user/window.h"

using namespace port::user;

// The window keeps the region (window coordinates) and deletes it when a new
// one replaces it or the window goes; outside it the window shows nothing and
// takes no clicks.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
    HRGN old;
    RECT whole{};  // of the top-level window: what it shows changes anywhere the region did
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        if (w == nullptr) return 0;
        old = w->region;
        w->region = region;
        if (const Window* top = TopLevelLocked(w)) whole = {0, 0, top->Width(), top->Height()};
    }
    if (old != nullptr && old != region) DeleteObject(old);
    if (redraw) InvalidateRect(window, nullptr, TRUE);
    port::driver::Driver().WindowChanged(window);
    port::driver::Driver().SurfaceChanged(window, whole);
    return 1;
}
