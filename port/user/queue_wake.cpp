#include "user/queue_wake.h"

#include <chrono>

namespace port::user {

void QueueWake::notify_all() {
    wake_.notify_all();
    if (driverWaiting_ != nullptr) driverWaiting_->Wake();
}

void QueueWake::WaitRunningDriver(std::unique_lock<std::mutex>& lock, long long timeoutMs) {
    // The driver was made before the first wait (the queue told it it was idle),
    // so asking for it here never starts one under the lock.
    port::driver::DisplayDriver& driver = port::driver::Driver();
    if (!driver.RunsEventsHere()) {
        if (timeoutMs < 0)
            wake_.wait(lock);
        else
            wake_.wait_for(lock, std::chrono::milliseconds(timeoutMs));
        return;
    }
    driverWaiting_ = &driver;
    lock.unlock();
    driver.WaitForEvents(timeoutMs);
    lock.lock();
    driverWaiting_ = nullptr;
}

}  // namespace port::user
