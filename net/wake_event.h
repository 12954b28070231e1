// An auto-reset event: Set lets one wait through (now or the next one to come).
#pragma once

#include "base/platform.h"

#include <condition_variable>
#include <mutex>

class CWakeEvent {
public:
    void Set();
    // True when the event was set within `ms` (and it is reset again), false on time-out;
    // INFINITE waits for the Set however long it takes.
    bool Wait(DWORD ms);

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_bSignalled = false;
};
