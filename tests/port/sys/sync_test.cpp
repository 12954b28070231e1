// Threads, events, waits, critical sections and interlocked operations.
#include "base/platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Closes a handle at the end of a scope.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    // A null handle is skipped, so a failed Create* call never reaches CloseHandle.
    ~Handle() {
        if (handle_ != nullptr) CloseHandle(handle_);
    }
    // Copying is deleted so that two Handle objects never close the same handle.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

TEST(Events, AutoResetWakesOneWaitManualResetStaysSet) {
    // The arguments are manual-reset, then initial state. automatic resets itself and starts
    // clear, while manual must be reset by hand and starts set.
    Handle automatic(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    Handle manual(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    ASSERT_NE(automatic.get(), nullptr);
    EXPECT_EQ(WaitForSingleObject(automatic.get(), 0), WAIT_TIMEOUT);
    // A 10 ms timeout also expires, so a real timed wait happens and not just a poll.
    EXPECT_EQ(WaitForSingleObject(automatic.get(), 10), WAIT_TIMEOUT);
    SetEvent(automatic.get());
    EXPECT_EQ(WaitForSingleObject(automatic.get(), 0), WAIT_OBJECT_0);
    // The successful wait on an auto-reset event used up its signal, so the next wait times out.
    EXPECT_EQ(WaitForSingleObject(automatic.get(), 0), WAIT_TIMEOUT);

    EXPECT_EQ(WaitForSingleObject(manual.get(), 0), WAIT_OBJECT_0);
    // A manual-reset event stays set across any number of waits until ResetEvent.
    EXPECT_EQ(WaitForSingleObject(manual.get(), 0), WAIT_OBJECT_0);
    ResetEvent(manual.get());
    EXPECT_EQ(WaitForSingleObject(manual.get(), 0), WAIT_TIMEOUT);
}

TEST(Events, WaitForMultipleObjectsAnyAndAll) {
    Handle first(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    Handle second(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const HANDLE both[] = {first.get(), second.get()};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_TIMEOUT);
    SetEvent(second.get());
    // A wait for any returns WAIT_OBJECT_0 plus the index of the signalled handle, here 1. It also
    // consumes that auto-reset signal.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
    SetEvent(second.get());
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 10), WAIT_TIMEOUT);
    SetEvent(first.get());
    // A wait for all reports WAIT_OBJECT_0 no matter which handle was signalled last.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_OBJECT_0);
    // The wait for all consumed both signals.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_TIMEOUT);
}

TEST(Handles, BadHandlesFail) {
    // This handle is held raw, not in Handle, because the test closes it itself and then uses it
    // again after the close.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_TRUE(CloseHandle(event));
    SetLastError(0);
    // A second close of the same handle fails and sets ERROR_INVALID_HANDLE.
    EXPECT_FALSE(CloseHandle(event));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // Waiting on a handle that has been closed returns WAIT_FAILED rather than blocking.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
}

// The test thread owns go and sets it when the worker may finish. The worker fills in seenId
// before it blocks.
struct Gate {
    HANDLE go;
    DWORD seenId;
};

// The worker records its own id, then blocks on go. Its return value 7 becomes the exit code the
// test checks.
DWORD WINAPI WaitForGo(LPVOID parameter) {
    auto* gate = static_cast<Gate*>(parameter);
    gate->seenId = GetCurrentThreadId();
    WaitForSingleObject(gate->go, INFINITE);
    return 7;
}

TEST(Threads, RunWaitAndGiveTheirExitCode) {
    Handle go(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    Gate gate{go.get(), 0};
    DWORD id = 0;
    Handle thread(CreateThread(nullptr, 0, WaitForGo, &gate, 0, &id));
    ASSERT_NE(thread.get(), nullptr);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread.get(), &code));
    // The worker is still blocked on go, so its exit code reads STILL_ACTIVE.
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_EQ(WaitForSingleObject(thread.get(), 10), WAIT_TIMEOUT);
    SetEvent(go.get());
    ASSERT_EQ(WaitForSingleObject(thread.get(), INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(thread.get(), &code));
    EXPECT_EQ(code, 7u);
    // gate.seenId is read only after the thread has ended, so its write is complete. It must equal
    // the id CreateThread gave back.
    EXPECT_EQ(gate.seenId, id);
    EXPECT_NE(id, GetCurrentThreadId());
}

// This function never returns by itself. TerminateThread is the only thing that ends it.
DWORD WINAPI SleepForever(LPVOID) {
    Sleep(INFINITE);
    return 0;
}

TEST(Threads, TerminateThreadEndsABlockedThread) {
#if defined(__SANITIZE_ADDRESS__)
    // The unwinding that ends the thread skips frames whose stack stays poisoned;
    // AddressSanitizer then reports a fault now and then that is not there.
    GTEST_SKIP() << "not under AddressSanitizer";
#endif
    Handle thread(CreateThread(nullptr, 0, SleepForever, nullptr, 0, nullptr));
    ASSERT_NE(thread.get(), nullptr);
    // The second argument, 3, becomes the thread's exit code, which is checked after the wait.
    EXPECT_TRUE(TerminateThread(thread.get(), 3));
    ASSERT_EQ(WaitForSingleObject(thread.get(), INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread.get(), &code));
    EXPECT_EQ(code, 3u);
}

// plain is changed only while lock is held. interlocked is changed without the lock, using atomic
// increments only.
struct Shared {
    CRITICAL_SECTION lock;
    long plain = 0;
    LONG interlocked = 0;
};

// Runs 20000 rounds, and each round adds one to both counters.
DWORD WINAPI Count(LPVOID parameter) {
    auto* shared = static_cast<Shared*>(parameter);
    for (int i = 0; i < 20000; ++i) {
        EnterCriticalSection(&shared->lock);
        EnterCriticalSection(&shared->lock);  // the owner may enter again
        ++shared->plain;
        // The lock was entered twice, so it must be left twice before another thread can take it.
        LeaveCriticalSection(&shared->lock);
        LeaveCriticalSection(&shared->lock);
        InterlockedIncrement(&shared->interlocked);
    }
    return 0;
}

TEST(Locks, CriticalSectionsAndInterlockedCountsLoseNothing) {
    Shared shared;
    InitializeCriticalSection(&shared.lock);
    std::vector<HANDLE> threads;
    for (int i = 0; i < 3; ++i)
        threads.push_back(CreateThread(nullptr, 0, Count, &shared, 0, nullptr));
    EXPECT_EQ(WaitForMultipleObjects(3, threads.data(), TRUE, INFINITE), WAIT_OBJECT_0);
    for (HANDLE thread : threads) CloseHandle(thread);
    // The critical section is deleted only after the wait for all threads has returned, since
    // every thread uses it until it ends.
    DeleteCriticalSection(&shared.lock);
    EXPECT_EQ(shared.plain, 60000);
    EXPECT_EQ(shared.interlocked, 60000);
}

TEST(Locks, InterlockedOperationsReturnWhatWindowsReturns) {
    LONG value = 5;
    // Increment and decrement return the new value: 5 goes to 6, then back to 5.
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    // Exchange and ExchangeAdd return the value from before the change: 5 is swapped for 9, then 9
    // has 3 added, giving 12.
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&value, 3), 9);
    EXPECT_EQ(value, 12);
    // The arguments are destination, exchange, comparand. The call always returns the old value
    // and writes the exchange value only when the old value equals the comparand.
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 99), 12);  // no match: unchanged
    EXPECT_EQ(value, 12);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 12), 12);
    EXPECT_EQ(value, 1);
    CRITICAL_SECTION lock;
    InitializeCriticalSection(&lock);
    // TryEnter on a free lock succeeds and takes the lock, so the Leave below is needed before the
    // Delete.
    EXPECT_TRUE(TryEnterCriticalSection(&lock));
    LeaveCriticalSection(&lock);
    DeleteCriticalSection(&lock);
}

}  // namespace
