// One thread and its stop flag. The thread runs `m_pfnRoutine(m_pArg)`.
#pragma once

#include "base/platform.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CThreadHolder {
public:
    using Routine = void (*)(void* arg);

    CThreadHolder(Routine routine, void* arg) : m_pfnRoutine(routine), m_pArg(arg) {}
    CThreadHolder(const CThreadHolder&) = delete;
    CThreadHolder& operator=(const CThreadHolder&) = delete;
    // Sets the stop flag and waits, without a time limit, for a thread still held.
    virtual ~CThreadHolder();

    // Clears the stop flag and starts the thread; false when it cannot be created.
    bool Start();
    bool HasThread() const { return m_hThread.joinable(); }
    bool Stopping() const { return m_bStop.load() != 0; }
    void SetStop() { m_bStop = 1; }

    // Waits up to `ms` for the thread to end; true (and the thread is no longer
    // held) when it did.
    bool WaitFor(DWORD ms);
    // Lets a thread that did not end in time run on alone; it calls `reclaim` when
    // it ends, which may destroy this holder. False when no thread is held or it
    // ended meanwhile (it is then no longer held and `reclaim` is not called).
    bool Abandon(std::function<void()> reclaim);

private:
    static void ThreadEntry(CThreadHolder* self);

    std::thread m_hThread;
    std::atomic<LONG> m_bStop{1};
    const Routine m_pfnRoutine;
    void* const m_pArg;

    std::mutex m_lock;  // guards the two members below
    std::condition_variable m_ended;
    bool m_bEnded = false;
    std::function<void()> m_reclaim;
};
