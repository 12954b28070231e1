// Messages between threads, the same on Windows and port/.
#include "tests/support/recording_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using user_test::Recorder;

namespace {

const RECT kSmall{10, 10, 110, 90};
// This is a thread message, posted with PostThreadMessageW; its offset from WM_APP keeps it apart
// from WM_APP, WM_APP + 1 and WM_APP + 100, which the tests use as window messages.
constexpr UINT kDone = WM_APP + 50;

// Runs this thread's message loop until a kDone message arrives.
void LoopUntilDone() {
    MSG msg;
    // The null window filter also returns thread messages such as kDone, and GetMessageW answers
    // messages sent from other threads while it waits, which is what lets the worker's
    // SendMessageW run on this thread.
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        if (msg.message == kDone) return;
        DispatchMessageW(&msg);
    }
}

TEST(Threads, SendFromAnotherThreadRunsOnTheWindowsThreadAndReturnsItsResult) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    DWORD ranOn = 0;
    // The handler answers wp + 1, so the 41 sent by the worker comes back as 42, and ranOn records
    // which thread ran it.
    rec.SetHandler([&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
        if (m != WM_APP) return false;
        ranOn = GetCurrentThreadId();
        *r = static_cast<LRESULT>(wp + 1);
        return true;
    });
    const DWORD ui = GetCurrentThreadId();
    LRESULT answer = 0;
    // The worker blocks in SendMessageW until this thread handles the message inside
    // LoopUntilDone, and it posts kDone only after that; without the loop the send would never
    // return.
    std::thread worker([&] {
        answer = SendMessageW(w, WM_APP, 41, 0);
        PostThreadMessageW(ui, kDone, 0, 0);
    });
    LoopUntilDone();
    worker.join();
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(ranOn, ui);
}

TEST(Threads, AThreadWaitingInSendAnswersWhatIsSentBackToIt) {
    Recorder rec;
    HWND uiWindow = rec.Create(0, WS_POPUP, kSmall);
    std::atomic<HWND> workerWindow{nullptr};
    const DWORD ui = GetCurrentThreadId();
    // While the UI thread handles WM_APP, it sends WM_APP + 1 to the worker's window; the worker,
    // still waiting in its own send, answers 100, and the UI thread adds 1, giving 101.
    rec.SetHandler([&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m == WM_APP && h == uiWindow) {
            // While the worker waits for this answer, ask the worker something.
            *r = SendMessageW(workerWindow.load(), WM_APP + 1, 0, 0) + 1;
            return true;
        }
        if (m == WM_APP + 1) {
            *r = 100;
            return true;
        }
        return false;
    });
    LRESULT answer = 0;
    std::thread worker([&] {
        // The window is created on the worker, so the worker owns it; it is atomic because the UI
        // thread's handler reads it, and it already exists once the worker sends WM_APP.
        workerWindow = rec.Create(0, WS_POPUP, kSmall);
        answer = SendMessageW(uiWindow, WM_APP, 0, 0);
        // The worker destroys its own window, because only the owning thread may destroy a window.
        DestroyWindow(workerWindow.load());
        PostThreadMessageW(ui, kDone, 0, 0);
    });
    LoopUntilDone();
    worker.join();
    EXPECT_EQ(answer, 101);
}

TEST(Threads, ShowWindowFromAnotherThreadWaitsForTheWindowsThread) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    const DWORD ui = GetCurrentThreadId();
    bool visibleAfter = false;
    int showMessagesSeenByThen = 0;
    std::thread worker([&] {
        // ShowWindow for a window of another thread waits until that thread has handled
        // WM_SHOWWINDOW, so the count read just after it is already 1.
        ShowWindow(w, SW_SHOWNA);
        visibleAfter = IsWindowVisible(w) != FALSE;
        showMessagesSeenByThen = rec.Count(w, WM_SHOWWINDOW);
        ShowWindow(w, SW_HIDE);
        PostThreadMessageW(ui, kDone, 0, 0);
    });
    LoopUntilDone();
    worker.join();
    EXPECT_TRUE(visibleAfter);
    EXPECT_EQ(showMessagesSeenByThen, 1);
    EXPECT_FALSE(IsWindowVisible(w));
    // Every WM_SHOWWINDOW was handled on the UI thread, even though the worker made the calls.
    for (const user_test::Received& r : rec.All())
        if (r.message == WM_SHOWWINDOW) {
            EXPECT_EQ(r.thread, ui);
        }
}

TEST(Threads, PostedMessagesFromAnotherThreadArriveInOrder) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    const DWORD ui = GetCurrentThreadId();
    std::thread worker([&] {
        // The 20 posts and kDone share this thread's posted queue in order, so all 20 are
        // dispatched before the loop sees kDone.
        for (UINT i = 0; i < 20; ++i) PostMessageW(w, WM_APP + 100, i, 0);
        PostThreadMessageW(ui, kDone, 0, 0);
    });
    LoopUntilDone();
    worker.join();
    std::vector<WPARAM> order;
    for (const user_test::Received& r : rec.All())
        if (r.message == WM_APP + 100) order.push_back(r.wParam);
    ASSERT_EQ(order.size(), 20u);
    for (WPARAM i = 0; i < 20; ++i) EXPECT_EQ(order[i], i);
}

TEST(Threads, OnlyTheOwningThreadMayDestroyAWindow) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    // It starts at TRUE, so the check fails if the worker's call did not report failure.
    BOOL destroyed = TRUE;
    DWORD error = 0;
    std::thread worker([&] {
        destroyed = DestroyWindow(w);
        error = GetLastError();
    });
    worker.join();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(IsWindow(w));
}

TEST(Threads, AThreadsWindowsEndWithTheThread) {
    Recorder rec;
    HWND left = nullptr;
    // The window is created on the worker, which then ends, and its windows are destroyed with it.
    std::thread worker([&] { left = rec.Create(0, WS_POPUP | WS_VISIBLE, kSmall); });
    worker.join();
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(IsWindow(left));
    EXPECT_EQ(SendMessageW(left, WM_APP, 0, 0), 0) << "no answer, and no wait for one";
}

}  // namespace
