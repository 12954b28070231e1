#include "net/thread_holder.h"
#include "net/wake_event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A thread routine that runs until the test lets it go.
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;

    static void Routine(void* arg) {
        auto* gate = static_cast<Gate*>(arg);
        std::unique_lock<std::mutex> hold(gate->lock);
        gate->entered = true;
        gate->changed.notify_all();
        gate->changed.wait(hold, [gate] { return gate->open; });
    }
    void WaitEntered() {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [this] { return entered; });
    }
    void Open() {
        std::lock_guard<std::mutex> hold(lock);
        open = true;
        changed.notify_all();
    }
};

TEST(ThreadHolder, StopFlagFollowsTheThread) {
    Gate gate;
    CThreadHolder holder(&Gate::Routine, &gate);
    EXPECT_TRUE(holder.Stopping());  // set until a thread is meant to run
    EXPECT_FALSE(holder.HasThread());
    ASSERT_TRUE(holder.Start());
    EXPECT_FALSE(holder.Stopping());
    gate.WaitEntered();
    holder.SetStop();
    EXPECT_TRUE(holder.Stopping());
    gate.Open();
    EXPECT_TRUE(holder.WaitFor(60000));
    EXPECT_FALSE(holder.HasThread());
}

TEST(ThreadHolder, ThreadThatOutlivesItsWaitIsLeftToReclaimItself) {
    Gate gate;
    auto* holder = new CThreadHolder(&Gate::Routine, &gate);
    ASSERT_TRUE(holder->Start());
    gate.WaitEntered();
    EXPECT_FALSE(holder->WaitFor(10));  // the routine is held at the gate

    std::mutex lock;
    std::condition_variable reclaimed;
    bool done = false;
    ASSERT_TRUE(holder->Abandon([&, holder] {
        delete holder;
        std::lock_guard<std::mutex> hold(lock);
        done = true;
        reclaimed.notify_all();
    }));
    gate.Open();
    std::unique_lock<std::mutex> hold(lock);
    EXPECT_TRUE(reclaimed.wait_for(hold, std::chrono::seconds(60), [&] { return done; }));
}

TEST(ThreadHolder, AbandonWithoutALiveThreadDoesNothing) {
    Gate gate;
    gate.Open();
    CThreadHolder holder(&Gate::Routine, &gate);
    ASSERT_TRUE(holder.Start());
    EXPECT_TRUE(holder.WaitFor(60000));
    bool called = false;
    EXPECT_FALSE(holder.Abandon([&] { called = true; }));
    EXPECT_FALSE(called);
}

TEST(WakeEvent, OneSetLetsOneWaitThrough) {
    CWakeEvent event;
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    event.Set();  // not counted: the event is set or not
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));  // reset by the wait that went through
}

TEST(WakeEvent, AWaitWithoutEndEndsAtTheSetOfAnotherThread) {
    CWakeEvent event;
    std::atomic<bool> through{false};
    std::thread waiter([&] { through = event.Wait(INFINITE); });
    event.Set();
    waiter.join();
    EXPECT_TRUE(through);
    EXPECT_FALSE(event.Wait(0));
}

}  // namespace
