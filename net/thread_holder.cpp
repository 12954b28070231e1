/*
 * Runs one routine on a std::thread and lets the owner either wait a bounded time for it or let it
 * run on. ThreadEntry sets m_bEnded and takes any reclaim callback in one locked step, and WaitFor
 * and Abandon read m_bEnded under the same lock. So a thread either ends before Abandon, and is
 * joined with no callback, or after it, and then runs the callback. The stop flag is only read
 * through Stopping.
 */
#include "net/thread_holder.h"

#include <chrono>
#include <system_error>

CThreadHolder::~CThreadHolder() {
    SetStop();
    if (m_hThread.joinable()) m_hThread.join();
}

bool CThreadHolder::Start() {
    // Both flags are reset before the thread exists, so a restarted holder does not see the
    // previous run's end.
    m_bStop = 0;
    m_bEnded = false;
    try {
        m_hThread = std::thread(ThreadEntry, this);
    } catch (const std::system_error&) {
        // The stop flag is set again on failure, as before Start.
        m_bStop = 1;
        return false;
    }
    return true;
}

void CThreadHolder::ThreadEntry(CThreadHolder* self) {
    if (self->m_pfnRoutine) self->m_pfnRoutine(self->m_pArg);
    std::function<void()> reclaim;
    {
        std::lock_guard<std::mutex> hold(self->m_lock);
        self->m_bEnded = true;
        // The callback is taken under the lock. Abandon has either already stored it, or it will
        // find m_bEnded set and join instead.
        reclaim = std::move(self->m_reclaim);
        self->m_ended.notify_all();
    }
    // An abandoned thread is the last user of its holder's owner: after this
    // call nothing of `self` may be touched.
    if (reclaim) reclaim();
}

bool CThreadHolder::WaitFor(DWORD ms) {
    if (!m_hThread.joinable()) return true;
    {
        std::unique_lock<std::mutex> hold(m_lock);
        if (!m_ended.wait_for(hold, std::chrono::milliseconds(ms), [this] { return m_bEnded; })) {
            return false;
        }
    }
    // The predicate held, so the thread is past its locked step and the join waits at most for a
    // running reclaim.
    m_hThread.join();
    return true;
}

bool CThreadHolder::Abandon(std::function<void()> reclaim) {
    if (!m_hThread.joinable()) return false;
    std::unique_lock<std::mutex> hold(m_lock);
    if (m_bEnded) {
        hold.unlock();
        m_hThread.join();
        return false;
    }
    m_reclaim = std::move(reclaim);
    m_hThread.detach();
    return true;
}
