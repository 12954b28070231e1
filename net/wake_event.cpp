#include "net/wake_event.h"

#include <chrono>

void CWakeEvent::Set() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_bSignalled = true;
    m_changed.notify_one();
}

bool CWakeEvent::Wait(DWORD ms) {
    std::unique_lock<std::mutex> hold(m_lock);
    if (!m_changed.wait_for(hold, std::chrono::milliseconds(ms), [this] { return m_bSignalled; })) {
        return false;
    }
    m_bSignalled = false;
    return true;
}
