/*
 * Keeps the notification-area icons in one mutex-guarded list. Shell_NotifyIconW adds, changes or
 * removes entries and then tells the display driver, NotifyIcons hands out a copy of the list, and
 * NotifyIconClicked turns a click the driver reports into the icon's callback message. The driver
 * is called, and the message posted, only after the lock is released.
 */
#include "shell/notify_icons.h"

#include <port/shell.h>
#include <port/user.h>

#include "driver/display_driver.h"

#include <algorithm>
#include <mutex>

namespace port::shell {
namespace {

std::mutex g_lock;
std::vector<port::driver::TrayIconInfo> g_icons;  // in the order they were added

std::vector<port::driver::TrayIconInfo>::iterator FindLocked(HWND hwnd, UINT id) {
    return std::find_if(g_icons.begin(), g_icons.end(), [hwnd, id](const auto& icon) {
        return icon.hwnd == hwnd && icon.id == id;
    });
}

// Copies only the fields whose NIF_ flag is set, so a modify leaves the other fields as they were;
// the tip stops at its first null or after 127 characters.
void Apply(const NOTIFYICONDATAW& data, port::driver::TrayIconInfo& icon) {
    if (data.uFlags & NIF_MESSAGE) icon.callbackMessage = data.uCallbackMessage;
    if (data.uFlags & NIF_ICON) icon.icon = data.hIcon;
    if (data.uFlags & NIF_TIP) {
        const WCHAR* end = std::find(data.szTip, data.szTip + 127, L'\0');
        icon.tip.assign(data.szTip, end);
    }
}

}  // namespace

std::vector<port::driver::TrayIconInfo> NotifyIcons() {
    std::lock_guard<std::mutex> hold(g_lock);
    // A copy, so callers can read it without the lock held.
    return g_icons;
}

bool NotifyIconClicked(HWND hwnd, UINT id, UINT mouseMessage) {
    UINT callback = 0;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        const auto it = FindLocked(hwnd, id);
        if (it == g_icons.end()) return false;
        callback = it->callbackMessage;
    }
    // An icon without a callback message is shown but tells nobody.
    if (callback != 0) PostMessageW(hwnd, callback, id, static_cast<LPARAM>(mouseMessage));
    return true;
}

}  // namespace port::shell

BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data) {
    if (data == nullptr || data->cbSize == 0) return FALSE;
    port::driver::TrayIconInfo changed;
    {
        std::lock_guard<std::mutex> hold(port::shell::g_lock);
        auto& icons = port::shell::g_icons;
        const auto it = port::shell::FindLocked(data->hWnd, data->uID);
        switch (message) {
            case NIM_ADD:
                // A second add for the same window and id fails, as does an add for a window that
                // does not exist.
                if (it != icons.end() || !IsWindow(data->hWnd)) return FALSE;
                changed.hwnd = data->hWnd;
                changed.id = data->uID;
                port::shell::Apply(*data, changed);
                icons.push_back(changed);
                break;
            case NIM_MODIFY:
                if (it == icons.end()) return FALSE;
                port::shell::Apply(*data, *it);
                changed = *it;
                break;
            case NIM_DELETE:
                if (it == icons.end()) return FALSE;
                changed = *it;
                icons.erase(it);
                break;
            default:
                return FALSE;
        }
    }
    // The changed entry goes to the driver by value, outside the lock; for a delete it is the
    // entry as it was before removal.
    const bool shown = port::driver::Driver().TrayIconChanged(changed, message == NIM_DELETE);
    if (!shown && message == NIM_ADD) {
        // A desktop without a notification area: the icon is not there, as on a
        // system without a taskbar, and the caller learns it.
        std::lock_guard<std::mutex> hold(port::shell::g_lock);
        // Looked up again because the lock was dropped in between and the list may have changed.
        const auto it = port::shell::FindLocked(changed.hwnd, changed.id);
        if (it != port::shell::g_icons.end()) port::shell::g_icons.erase(it);
        return FALSE;
    }
    return TRUE;
}
