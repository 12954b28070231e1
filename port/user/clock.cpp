/*
 * Keeps the tests' offset in an atomic that is added to the steady-clock milliseconds; since only
 * unsigned amounts are added, the desktop clock never runs backward. Each advance wakes every
 * thread queue's condition variable under the state lock, so waits that compare against DesktopNow
 * check again.
 */
#include "user/clock.h"

#include "user/window.h"

#include <atomic>
#include <chrono>

namespace port::user {

namespace {
std::atomic<long long> g_added{0};
}

long long DesktopNow() {
    const auto real = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(real).count() + g_added.load();
}

void AdvanceDesktopClock(DWORD milliseconds) {
    g_added += milliseconds;
    // Threads waiting for something to fall due look again.
    Lock hold(TheState().lock);
    for (auto& entry : TheState().queues) entry.second->wake.notify_all();
}

}  // namespace port::user
