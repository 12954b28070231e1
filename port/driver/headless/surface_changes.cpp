// What the headless desktop was told of changed pixels, kept for tests to ask:
// it shows nothing, so it has nothing to redraw.
#include "driver/headless/headless_driver.h"
#include "user/own_calls.h"

namespace port::driver {

void HeadlessDriver::SurfaceChanged(HWND window, const RECT& changed) {
    std::lock_guard<std::mutex> hold(changedLock_);
    RECT& all = changed_[window];
    UnionRect(&all, &all, &changed);
}

void HeadlessDriver::WindowDestroyed(HWND window) {
    std::lock_guard<std::mutex> hold(changedLock_);
    changed_.erase(window);
}

RECT HeadlessDriver::TakeSurfaceChanged(HWND window) {
    std::lock_guard<std::mutex> hold(changedLock_);
    const auto it = changed_.find(window);
    if (it == changed_.end()) return {};
    const RECT all = it->second;
    changed_.erase(it);
    return all;
}

}  // namespace port::driver
