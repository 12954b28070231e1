/*
 * Answers the headless desktop's pop-up menus from the queue of choices a test scripted, and
 * records each menu shown together with the answer it got.
 */
#include "driver/headless/headless_driver.h"

namespace port::driver {

// Without a scripted choice the user dismisses the menu.
UINT HeadlessDriver::TrackPopupMenu(HWND owner, POINT at, UINT flags,
                                    const std::vector<MenuItemInfo>& items) {
    return menus_.Take(0u, [&](UINT choice) {
        return MenuRecord{owner, at, flags, items, choice};
    });
}

void HeadlessDriver::ScriptMenuChoice(UINT command) {
    menus_.Script(command);
}

std::vector<MenuRecord> HeadlessDriver::MenusShown() {
    return menus_.Shown();
}

void HeadlessDriver::ClearMenus() {
    menus_.Clear();
}

}  // namespace port::driver
