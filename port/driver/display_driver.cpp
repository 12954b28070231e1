/*
 * Default bodies for two optional driver calls, and the process-wide choice of driver. The first
 * Driver() call picks one from TH_DISPLAY_DRIVER, DISPLAY and whether UseToolkitDriver named a
 * toolkit, then keeps it.
 */
#include "driver/display_driver.h"

#include "driver/headless/headless_driver.h"
#include "driver/no_display_driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace port::driver {

UINT DisplayDriver::TrackPopupMenu(HWND, POINT, UINT, const std::vector<MenuItemInfo>&) {
    return 0;
}

bool DisplayDriver::TrayIconChanged(const TrayIconInfo&, bool) {
    return true;
}

namespace {

DisplayDriver* (*g_openToolkit)() = nullptr;

bool Named(const char* name, const char* which) {
    return name != nullptr && std::strcmp(name, which) == 0;
}

DisplayDriver* Choose() {
    const char* name = std::getenv("TH_DISPLAY_DRIVER");
    // An empty variable counts as unset, so it falls through to the default choice.
    if (name != nullptr && *name == '\0') name = nullptr;
    if (Named(name, "headless")) return new HeadlessDriver;
    const char* display = std::getenv("DISPLAY");
    const bool wantsGtk = Named(name, "gtk") || name == nullptr;
    // Example: with the name unset, a toolkit named and DISPLAY=":0", the toolkit is tried; if its
    // open returns null, the no-display driver is used instead of headless.
    if (wantsGtk && g_openToolkit != nullptr) {
        if (display != nullptr && *display != '\0')
            if (DisplayDriver* gtk = g_openToolkit()) return gtk;
        // A program with windows to show has no display for them: only what
        // shows none can run.
        return new NoDisplayDriver(NoDisplayReason(display, std::getenv("WAYLAND_DISPLAY")));
    } else if (name != nullptr && !Named(name, "gtk")) {
        std::fprintf(stderr, "display driver \"%s\" is not known; using headless\n", name);
    } else if (Named(name, "gtk")) {
        std::fprintf(stderr, "display driver gtk is not in this program; using headless\n");
    }
    return new HeadlessDriver;
}

}  // namespace

// This only counts before the first Driver() call, because the choice is cached there.
void UseToolkitDriver(DisplayDriver* (*open)()) {
    g_openToolkit = open;
}

DisplayDriver& Driver() {
    // Chosen once, under the local-static initialisation guarantee, and never deleted, so the
    // reference stays valid.
    static DisplayDriver* const driver = Choose();
    return *driver;
}

}  // namespace port::driver
