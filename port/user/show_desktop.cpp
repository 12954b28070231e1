#include "user/show_desktop.h"

#include <port/user.h>

#include "driver/display_driver.h"
#include "user/window.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace port::user {
namespace {

std::mutex g_lock;
std::vector<HWND> g_minimised;

std::vector<HWND> ShownTopLevelWindows() {
    std::vector<HWND> topLevel;
    {
        Lock hold(TheState().lock);
        topLevel = TheState().zOrder;
    }
    std::vector<HWND> shown;
    for (HWND w : topLevel) {
        if (IsWindowVisible(w) && !IsIconic(w)) shown.push_back(w);
    }
    return shown;
}

}  // namespace

void ToggleShowDesktop() {
    // The desktop's own, where it has one: every program's windows, as on Windows.
    if (port::driver::Driver().ToggleShowingDesktop()) return;
    std::vector<HWND> windows;
    bool restore = false;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        restore = !g_minimised.empty();
        windows.swap(g_minimised);
    }
    if (restore) {
        // Bottom first, so the windows come back in their old z-order.
        std::reverse(windows.begin(), windows.end());
        for (HWND w : windows) {
            if (IsWindow(w) && IsIconic(w)) ShowWindow(w, SW_RESTORE);
        }
        return;
    }
    windows = ShownTopLevelWindows();
    // Windows of other threads are shown through their own thread, so no lock is held here.
    for (HWND w : windows) ShowWindow(w, SW_MINIMIZE);
    std::lock_guard<std::mutex> hold(g_lock);
    g_minimised = std::move(windows);
}

}  // namespace port::user
