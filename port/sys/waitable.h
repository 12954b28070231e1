// Objects that WaitForSingleObject and WaitForMultipleObjects wait on. Their
// signal state lives under one process-wide lock, so a wait for several objects
// sees them all at one moment.
#pragma once

#include "sys/handle_table.h"

#include <condition_variable>
#include <mutex>

namespace port {

class Waitable : public KernelObject {
public:
    // Both are called with WaitLock() held.
    virtual bool IsSignaled() const = 0;
    // A satisfied wait consumes the signal of an auto-reset object.
    virtual void Consume() {}
};

std::mutex& WaitLock();
// Call with WaitLock() held after any signal state changed.
void NotifyWaiters();

}  // namespace port
