/*
 * A watcher thread started at construction waits for the destructor's end flag or for the bound;
 * only on time-out does it mark expiry and run the action.
 */
#include "net/attempt_deadline.h"

#include <chrono>

CAttemptDeadline::CAttemptDeadline(unsigned long boundMs, std::function<void()> onExpiry)
    : m_onExpiry(std::move(onExpiry)), m_watcher(&CAttemptDeadline::Watch, this, boundMs) {}

CAttemptDeadline::~CAttemptDeadline() {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_bEnded = true;
    }
    m_ended.notify_all();
    m_watcher.join();
}

bool CAttemptDeadline::Expired() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_bExpired;
}

void CAttemptDeadline::Watch(unsigned long boundMs) {
    std::unique_lock<std::mutex> hold(m_lock);
    if (m_ended.wait_for(hold, std::chrono::milliseconds(boundMs), [this] { return m_bEnded; }))
        return;
    m_bExpired = true;
    // Unlocked first, so that Expired calls made while the action runs do not block on it.
    hold.unlock();
    m_onExpiry();
}
