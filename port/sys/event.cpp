/*
 * Windows events built as waitable objects. CreateEventW stores an Event in the handle table.
 * SetEvent and ResetEvent change its flag under the shared wait lock, and only setting wakes
 * waiters.
 */
#include <port/errors.h>
#include <port/sync.h>

#include "sys/waitable.h"

#include <memory>

namespace port {
namespace {

class Event : public Waitable {
public:
    Event(bool manualReset, bool signaled) : manualReset_(manualReset), signaled_(signaled) {}
    bool IsSignaled() const override { return signaled_; }
    // A wait that consumes an auto-reset event clears it. A manual-reset event stays signaled
    // until ResetEvent is called.
    void Consume() override {
        if (!manualReset_) signaled_ = false;
    }
    void Set(bool signaled) { signaled_ = signaled; }

private:
    const bool manualReset_;
    bool signaled_;
};

BOOL SetState(HANDLE handle, bool signaled) {
    const auto event = LookupHandleAs<Event>(handle);
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(WaitLock());
    event->Set(signaled);
    // Resetting wakes nobody, since a cleared event cannot satisfy any wait.
    if (signaled) NotifyWaiters();
    return TRUE;
}

}  // namespace
}  // namespace port

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name) {
    // Named events would be shared between processes; the client uses none.
    if (name != nullptr) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    // The last error is set to success on purpose, so callers that check it after creation see
    // success.
    SetLastError(ERROR_SUCCESS);
    return port::AddHandle(
        std::make_shared<port::Event>(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event) {
    return port::SetState(event, true);
}

BOOL ResetEvent(HANDLE event) {
    return port::SetState(event, false);
}
