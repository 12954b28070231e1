// The overall bound of one download attempt. The time-outs of the network calls
// each restart with every byte that comes, so a server that drips its head or body
// just under them could hold a worker for ever; this bound runs from the start of
// the attempt to its end, redirections included, and when it passes it calls its
// action from a thread of its own (the worker closes the attempt's handles, which
// ends a call blocked in them).
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CAttemptDeadline {
public:
    CAttemptDeadline(unsigned long boundMs, std::function<void()> onExpiry);
    // Ends the watch; an action under way finishes first.
    ~CAttemptDeadline();
    CAttemptDeadline(const CAttemptDeadline&) = delete;
    CAttemptDeadline& operator=(const CAttemptDeadline&) = delete;

    // True once the bound passed and the action ran.
    bool Expired();

private:
    void Watch(unsigned long boundMs);

    std::function<void()> m_onExpiry;
    std::mutex m_lock;
    std::condition_variable m_ended;
    bool m_bEnded = false;
    bool m_bExpired = false;
    std::thread m_watcher;
};
