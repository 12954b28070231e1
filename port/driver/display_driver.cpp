#include "driver/display_driver.h"

#include "driver/headless/headless_driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace port::driver {

UINT DisplayDriver::TrackPopupMenu(HWND, POINT, UINT,
                                   const std::vector<port::test::MenuItemInfo>&) {
    return 0;
}

void DisplayDriver::TrayIconChanged(const port::test::TrayIconInfo&, bool) {}

DisplayDriver& Driver() {
    static DisplayDriver* const driver = [] {
        const char* name = std::getenv("TH_DISPLAY_DRIVER");
        if (name != nullptr && *name != '\0' && std::strcmp(name, "headless") != 0)
            std::fprintf(stderr, "display driver \"%s\" is not built; using headless\n", name);
        return static_cast<DisplayDriver*>(new HeadlessDriver);
    }();
    return *driver;
}

}  // namespace port::driver
