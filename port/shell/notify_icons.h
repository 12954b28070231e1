// The notification area's icons, kept by the shell; a display driver shows them
// and hands their clicks back here.
#pragma once

#include <port/display.h>

#include <vector>

namespace port::shell {

std::vector<port::driver::TrayIconInfo> NotifyIcons();
// Posts the icon's callback message to its window; false for an unknown icon.
bool NotifyIconClicked(HWND hwnd, UINT id, UINT mouseMessage);

}  // namespace port::shell
