#include "driver/headless/headless_driver.h"

namespace port::driver {

UINT HeadlessDriver::TrackPopupMenu(HWND owner, POINT at, UINT flags,
                                    const std::vector<port::test::MenuItemInfo>& items) {
    std::lock_guard<std::mutex> hold(lock_);
    UINT choice = 0;
    if (!menuChoices_.empty()) {
        choice = menuChoices_.front();
        menuChoices_.pop_front();
    }
    menusShown_.push_back({owner, at, flags, items, choice});
    return choice;
}

void HeadlessDriver::ScriptMenuChoice(UINT command) {
    std::lock_guard<std::mutex> hold(lock_);
    menuChoices_.push_back(command);
}

std::vector<port::test::MenuRecord> HeadlessDriver::MenusShown() {
    std::lock_guard<std::mutex> hold(lock_);
    return menusShown_;
}

void HeadlessDriver::ClearMenus() {
    std::lock_guard<std::mutex> hold(lock_);
    menusShown_.clear();
    menuChoices_.clear();
}

}  // namespace port::driver
