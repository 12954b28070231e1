// Message queue and window procedure behaviour, the same on Windows and port/.
#include "tests/support/recording_window.h"

#include <gtest/gtest.h>

#include <thread>

using user_test::Recorder;

namespace {

// kSmall is a 100×80 rectangle placed at (10, 10).
const RECT kSmall{10, 10, 110, 90};

// Removes every queued message that matches the filter and returns their ids in order. A range of
// 0 to 0 means all messages. Tests call it first to clear whatever creating a window put in the
// queue.
std::vector<UINT> Drain(HWND filter, UINT min, UINT max) {
    std::vector<UINT> got;
    MSG msg;
    while (PeekMessageW(&msg, filter, min, max, PM_REMOVE)) got.push_back(msg.message);
    return got;
}

TEST(Messages, PostedMessagesComeInOrderAndQuitComesAfterThem) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    Drain(nullptr, 0, 0);
    PostMessageW(w, WM_APP + 1, 0, 0);
    PostQuitMessage(7);
    // This message is posted after the quit, yet it is still delivered first: WM_QUIT comes only
    // once the queue holds nothing else.
    PostMessageW(w, WM_APP + 2, 0, 0);
    MSG msg;
    std::vector<UINT> order;
    while (GetMessageW(&msg, nullptr, 0, 0)) order.push_back(msg.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_APP + 1, WM_APP + 2}));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    // GetMessageW returned 0 for WM_QUIT, which ended the loop. msg keeps the quit message, with
    // the code 7 in wParam.
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "quit is told once";
}

TEST(Messages, PeekWithoutRemoveLeavesTheMessageAndFiltersSkipOthers) {
    Recorder rec;
    HWND a = rec.Create(0, WS_POPUP, kSmall);
    HWND b = rec.Create(0, WS_POPUP, kSmall);
    Drain(nullptr, 0, 0);
    PostMessageW(a, WM_APP + 1, 0, 0);
    PostMessageW(b, WM_APP + 2, 0, 0);
    PostMessageW(a, WM_USER + 5, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 1));
    // A filter on window b removes only b's message. a's messages stay queued in order.
    EXPECT_EQ(Drain(b, 0, 0), (std::vector<UINT>{WM_APP + 2}));
    EXPECT_EQ(Drain(nullptr, WM_USER, WM_USER + 10), (std::vector<UINT>{WM_USER + 5}));
    // WM_APP + 1 is still there, which shows that the peek without removal left it in place.
    EXPECT_EQ(Drain(nullptr, 0, 0), (std::vector<UINT>{WM_APP + 1}));
}

TEST(Messages, PostToNoWindowGoesToTheCallingThread) {
    MSG msg;
    Drain(nullptr, 0, 0);
    // A post with no window becomes a thread message with a null hwnd, and it carries its wParam
    // and lParam unchanged.
    ASSERT_TRUE(PostMessageW(nullptr, WM_APP + 3, 11, 12));
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 3));
    EXPECT_EQ(msg.wParam, 11u);
    EXPECT_EQ(msg.lParam, 12);

    // From another thread, it lands in that thread's queue, not here.
    bool workerGotIt = false;
    std::thread worker([&] {
        PostMessageW(nullptr, WM_APP + 4, 0, 0);
        MSG m;
        workerGotIt = PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE) && m.message == WM_APP + 4;
    });
    worker.join();
    EXPECT_TRUE(workerGotIt);
    // The worker's message stayed in the worker's own queue, so this thread's queue is empty.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(Messages, ThreadMessagesReachAThreadThatHasAQueue) {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes sure this thread has a queue
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_APP + 9, 1, 2));
    // A hwnd of -1 limits the peek to thread messages, which are the ones whose hwnd is null.
    ASSERT_TRUE(PeekMessageW(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 9));
    EXPECT_EQ(msg.hwnd, nullptr);
}

TEST(Messages, SendOnTheSameThreadCallsTheProcedureAtOnce) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    // The handler answers WM_APP with twice its wParam, so 21 gives 42. Returning false leaves
    // every other message to the default handling.
    rec.SetHandler([](HWND, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
        if (m != WM_APP) return false;
        *r = static_cast<LRESULT>(wp * 2);
        return true;
    });
    PostMessageW(w, WM_APP + 1, 0, 0);
    EXPECT_EQ(SendMessageW(w, WM_APP, 21, 0), 42);
    EXPECT_EQ(rec.Of(w, {WM_APP, WM_APP + 1}), (std::vector<UINT>{WM_APP}));
    // The posted WM_APP + 1 was still queued while the sent message ran at once. It reaches the
    // procedure only after Pump dispatches it.
    Recorder::Pump();
    EXPECT_EQ(rec.Of(w, {WM_APP, WM_APP + 1}), (std::vector<UINT>{WM_APP, WM_APP + 1}));
}

TEST(Messages, CreationSendsNcCreateThenCreateWithTheCreationParameter) {
    Recorder rec;
    int marker = 0;
    void* seenInCreate = nullptr;
    LONG_PTR userDataInCreate = 0;
    // WM_NCCREATE copies the creation parameter into GWLP_USERDATA, and WM_CREATE then reads both
    // the parameter and that stored value. The handler returns false so the default processing
    // still runs.
    rec.SetHandler([&](HWND h, UINT m, WPARAM, LPARAM lp, LRESULT*) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        if (m == WM_NCCREATE)
            SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        if (m == WM_CREATE) {
            seenInCreate = cs->lpCreateParams;
            userDataInCreate = GetWindowLongPtrW(h, GWLP_USERDATA);
        }
        return false;
    });
    // The last argument, the address of marker, is the creation parameter both messages must see.
    HWND w = rec.Create(0, WS_POPUP, kSmall, nullptr, &marker);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rec.Of(w, {WM_NCCREATE, WM_CREATE}), (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
    EXPECT_EQ(seenInCreate, &marker);
    EXPECT_EQ(userDataInCreate, reinterpret_cast<LONG_PTR>(&marker));
    wchar_t title[32];
    // The title "recorded" is 8 characters long, and GetWindowTextW returns that count without the
    // terminator.
    EXPECT_EQ(GetWindowTextW(w, title, 32), 8);
    EXPECT_STREQ(title, L"recorded") << "DefWindowProcW takes the title from WM_NCCREATE";
}

TEST(Messages, CreateFailsWhenCreateAnswersMinusOneAndOnlyNcDestroyFollows) {
    Recorder rec;
    rec.SetHandler([](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_CREATE) return false;
        *r = -1;
        return true;
    });
    EXPECT_EQ(rec.Create(0, WS_POPUP, kSmall), nullptr);
    std::vector<UINT> seen;
    for (const auto& entry : rec.Sequence({WM_CREATE, WM_DESTROY, WM_NCDESTROY}))
        seen.push_back(entry.second);
    // After the failed WM_CREATE, WM_DESTROY is never sent; only WM_NCDESTROY follows.
    EXPECT_EQ(seen, (std::vector<UINT>{WM_CREATE, WM_NCDESTROY}));
}

TEST(Messages, TextIsTruncatedToTheBufferAndKept) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    ASSERT_TRUE(SetWindowTextW(w, L"Morvale"));
    wchar_t small[4];
    // A buffer of 4 holds 3 characters plus the terminator. The copy is cut short, but the window
    // keeps all 7 characters.
    EXPECT_EQ(GetWindowTextW(w, small, 4), 3);
    EXPECT_STREQ(small, L"Mor");
    EXPECT_EQ(GetWindowTextLengthW(w), 7);
}

TEST(Messages, SubclassingReplacesTheProcedureAndCanChainToTheOldOne) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    // previous is static because sub has no captures, which lets +sub turn it into a plain
    // function pointer. Such a lambda can reach only static or global state.
    static WNDPROC previous;
    previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(w, GWLP_WNDPROC));
    auto sub = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_APP) return 99;
        return CallWindowProcW(previous, h, m, wp, lp);
    };
    // SetWindowLongPtrW returns the procedure it replaces.
    EXPECT_EQ(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+sub)),
              reinterpret_cast<LONG_PTR>(previous));
    EXPECT_EQ(SendMessageW(w, WM_APP, 0, 0), 99);
    SendMessageW(w, WM_APP + 1, 0, 0);
    // WM_APP is answered by sub and never reaches the recorder, while WM_APP + 1 is passed on to
    // the old procedure and gets recorded.
    EXPECT_EQ(rec.Of(w, {WM_APP, WM_APP + 1}), (std::vector<UINT>{WM_APP + 1}));
    // The recorder's own procedure is put back before the window is destroyed.
    SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

TEST(Messages, CloseByDefaultDestroysTheWindow) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    // With no handler, WM_CLOSE falls to the default processing, which destroys the window and
    // sends WM_DESTROY and then WM_NCDESTROY.
    SendMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(rec.Of(w, {WM_CLOSE, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
}

TEST(Messages, KeyDownTranslatesToACharacter) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    Drain(nullptr, 0, 0);
    // The fields are hwnd, message, wParam (the virtual key 'A'), lParam (a repeat count of 1),
    // time, and point.
    MSG key{w, WM_KEYDOWN, 'A', 1, 0, {0, 0}};
    // TranslateMessage returns TRUE and queues a WM_CHAR for the same window. The test expects the
    // lowercase character in it.
    EXPECT_TRUE(TranslateMessage(&key));
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, w, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(L'a'));
}

}  // namespace
