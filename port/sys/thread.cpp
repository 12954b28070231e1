#include <port/errors.h>
#include <port/sync.h>

#include "sys/waitable.h"

#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <memory>

namespace port {
namespace {

std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;

class Thread : public Waitable {
public:
    bool IsSignaled() const override { return finished_; }

    // All below with WaitLock() held.
    bool finished_ = false;
    bool terminateRequested_ = false;
    DWORD exitCode_ = STILL_ACTIVE;
    pthread_t posixThread_{};
};

struct Start {
    LPTHREAD_START_ROUTINE routine;
    LPVOID parameter;
    DWORD id;
    std::shared_ptr<Thread> thread;
};

// Marks the thread finished on every way out: a return, or the unwinding that
// TerminateThread starts.
class FinishGuard {
public:
    explicit FinishGuard(std::shared_ptr<Thread> thread) : thread_(std::move(thread)) {}
    FinishGuard(const FinishGuard&) = delete;
    FinishGuard& operator=(const FinishGuard&) = delete;
    ~FinishGuard() {
        std::lock_guard<std::mutex> lock(WaitLock());
        if (returned_) thread_->exitCode_ = result_;
        thread_->finished_ = true;
        NotifyWaiters();
    }
    void Returned(DWORD result) {
        result_ = result;
        returned_ = true;
    }

private:
    std::shared_ptr<Thread> thread_;
    DWORD result_ = 0;
    bool returned_ = false;
};

// TerminateThread unwinds this frame from a cancellation point deep in the thread;
// the frames it skips leave their stack poisoned, which AddressSanitizer's check
// on the way out here would take for a fault.
__attribute__((no_sanitize("address"))) void* RunThread(void* argument) {
    std::unique_ptr<Start> start(static_cast<Start*>(argument));
    t_threadId = start->id;
    FinishGuard guard(start->thread);
    guard.Returned(start->routine(start->parameter));
    return nullptr;
}

}  // namespace
}  // namespace port

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize, LPTHREAD_START_ROUTINE startAddress,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId) {
    // Suspended starts are not supported: the client never asks for one.
    if (startAddress == nullptr || (creationFlags & ~STACK_SIZE_PARAM_IS_A_RESERVATION) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = std::make_shared<port::Thread>();
    const DWORD id = port::g_nextThreadId.fetch_add(1);
    auto* start = new port::Start{startAddress, parameter, id, thread};

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (stackSize != 0) {
        const auto minimum = static_cast<SIZE_T>(PTHREAD_STACK_MIN);
        pthread_attr_setstacksize(&attributes, stackSize < minimum ? minimum : stackSize);
    }
    int failed;
    {
        // The thread may finish before pthread_create returns; its id is stored first.
        std::lock_guard<std::mutex> lock(port::WaitLock());
        failed = pthread_create(&thread->posixThread_, &attributes, port::RunThread, start);
    }
    pthread_attr_destroy(&attributes);
    if (failed != 0) {
        delete start;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId != nullptr) *threadId = id;
    return port::AddHandle(thread);
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD exitCode) {
    const auto thread = port::LookupHandleAs<port::Thread>(handle);
    if (!thread || exitCode == nullptr) {
        SetLastError(thread ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(port::WaitLock());
    *exitCode = thread->exitCode_;
    return TRUE;
}

BOOL TerminateThread(HANDLE handle, DWORD exitCode) {
    const auto thread = port::LookupHandleAs<port::Thread>(handle);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(port::WaitLock());
    // A finished thread's id may already belong to another thread: leave it alone.
    if (!thread->finished_ && !thread->terminateRequested_) {
        thread->terminateRequested_ = true;
        thread->exitCode_ = exitCode;
        pthread_cancel(thread->posixThread_);
    }
    return TRUE;
}

DWORD GetCurrentThreadId() {
    if (port::t_threadId == 0) port::t_threadId = port::g_nextThreadId.fetch_add(1);
    return port::t_threadId;
}

// Not instrumented either: TerminateThread may end a thread in here (see RunThread).
__attribute__((no_sanitize("address"))) void Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    if (milliseconds == INFINITE) {
        for (;;) pause();
    }
    timespec rest{static_cast<time_t>(milliseconds / 1000),
                  static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}
