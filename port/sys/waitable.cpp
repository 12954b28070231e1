/*
 * Implements the waits over Waitable objects. Every waiter blocks on one process-wide condition
 * variable under the process-wide WaitLock, and code that changes a signal calls NotifyWaiters to
 * wake them all so they check again. Handles are resolved to shared pointers before the lock is
 * taken, which keeps the objects alive for the whole wait. Satisfied checks and consumes signals
 * in one pass under the lock.
 */
#include "sys/waitable.h"

#include <port/errors.h>
#include <port/sync.h>

#include <chrono>
#include <memory>
#include <vector>

namespace port {
namespace {

std::condition_variable& Changed() {
    // The object is created with new and never destroyed, like WaitLock's mutex, so it is not torn
    // down by static destruction while threads may still wait on it.
    static auto* changed = new std::condition_variable;
    return *changed;
}

// The index of the object that satisfies the wait, or -1.
int Satisfied(const std::vector<std::shared_ptr<Waitable>>& objects, bool waitAll) {
    // With waitAll, nothing is consumed unless every object is signaled, and the result is then 0.
    // Otherwise the lowest signaled index wins: for objects {unsignaled, signaled, signaled} the
    // result is 1, and only the second object is consumed.
    if (waitAll) {
        for (const auto& object : objects) {
            if (!object->IsSignaled()) return -1;
        }
        for (const auto& object : objects) object->Consume();
        return 0;
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->IsSignaled()) {
            objects[i]->Consume();
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

std::mutex& WaitLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

void NotifyWaiters() {
    Changed().notify_all();
}

}  // namespace port

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<port::Waitable>> objects;
    for (DWORD i = 0; i < count; ++i) {
        auto object = port::LookupHandleAs<port::Waitable>(handles[i]);
        if (!object) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        objects.push_back(std::move(object));
    }
    // For INFINITE the deadline is computed but never read, because that branch waits without a
    // time limit.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::unique_lock<std::mutex> lock(port::WaitLock());
    for (;;) {
        const int index = port::Satisfied(objects, waitAll != FALSE);
        // The result is WAIT_OBJECT_0 plus the index, e.g. WAIT_OBJECT_0 + 2 when the third handle
        // is the first signaled one. With waitAll it is always WAIT_OBJECT_0. The loop also
        // absorbs spurious wakeups.
        if (index >= 0) return WAIT_OBJECT_0 + static_cast<DWORD>(index);
        // A zero timeout still checks once: its deadline has already passed, so wait_until times
        // out at once and the final check decides the result.
        if (milliseconds == INFINITE) {
            port::Changed().wait(lock);
        } else if (port::Changed().wait_until(lock, deadline) == std::cv_status::timeout) {
            // A signal may arrive together with the timeout, so the objects are checked one last
            // time before WAIT_TIMEOUT is returned.
            const int last = port::Satisfied(objects, waitAll != FALSE);
            return last >= 0 ? WAIT_OBJECT_0 + static_cast<DWORD>(last) : WAIT_TIMEOUT;
        }
    }
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
    return WaitForMultipleObjects(1, &object, FALSE, milliseconds);
}
