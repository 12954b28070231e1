// What a thread waiting for its queue waits on: a condition variable on the
// window manager's lock and, where the display driver runs an event loop of
// its own on that thread (GTK's), that loop. It keeps the condition variable's
// names, so every place that wakes a queue stays as it is.
#pragma once

#include "driver/display_driver.h"

#include <condition_variable>
#include <mutex>

namespace port::user {

class QueueWake {
public:
    // With the lock held, from any thread: the waiting thread looks at its queue again.
    void notify_all();
    // With the lock held: waits for notify_all, letting go of the lock meanwhile.
    void wait(std::unique_lock<std::mutex>& lock) { wake_.wait(lock); }
    // With the lock held: waits like `wait`, at most `timeoutMs` (negative: no
    // limit), running the driver's events meanwhile when they belong to this
    // thread. Like any wait it may return early; callers look again.
    void WaitRunningDriver(std::unique_lock<std::mutex>& lock, long long timeoutMs);

private:
    std::condition_variable wake_;
    // Set while the thread waits inside the driver; guarded by the lock.
    port::driver::DisplayDriver* driverWaiting_ = nullptr;
};

}  // namespace port::user
