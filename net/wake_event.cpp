/*
 * Auto-reset event built on a mutex and a condition variable: Set raises a flag, and each
 * successful Wait consumes it.
 */
#include "net/wake_event.h"

#include <chrono>

void CWakeEvent::Set() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_bSignalled = true;
    m_changed.notify_one();
}

bool CWakeEvent::Wait(DWORD ms) {
    std::unique_lock<std::mutex> hold(m_lock);
    const auto signalled = [this] { return m_bSignalled; };
    if (ms == INFINITE) {
        m_changed.wait(hold, signalled);
    } else if (!m_changed.wait_for(hold, std::chrono::milliseconds(ms), signalled)) {
        return false;
    }
    // Clearing the flag here lets only one waiter through per Set.
    m_bSignalled = false;
    return true;
}
