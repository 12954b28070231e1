/*
 * Runs calls on the thread that owns a window, which is how SendMessageW reaches a window
 * procedure. A call from the owning thread runs at once. A call from another thread is queued as a
 * SentCall on the owner's queue, and the sender sleeps on its own queue until HandleSentLocked on
 * the owner's thread runs it and marks it done.
 */
#include <port/user.h>

#include "user/message_pump.h"

namespace port::user {

// Each call runs with the lock let go, so it may send again or take the lock. The result is stored
// under the lock before the sender is woken, so the sender never sees done without its result.
void HandleSentLocked(Lock& lock, ThreadQueue& queue) {
    while (!queue.sent.empty()) {
        std::shared_ptr<SentCall> call = queue.sent.front();
        queue.sent.pop_front();
        lock.unlock();
        const LRESULT result = call->run();
        lock.lock();
        call->result = result;
        call->done = true;
        call->sender->wake.notify_all();
    }
}

// The procedure is read under the lock and called after letting go, so a procedure that calls back
// into USER does not block on the lock.
LRESULT CallWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    {
        Lock hold(TheState().lock);
        if (Window* w = FindLocked(window)) proc = w->proc;
    }
    return proc != nullptr ? proc(window, message, wParam, lParam) : 0;
}

LRESULT RunOnWindowThread(HWND window, const std::function<LRESULT()>& call) {
    const std::shared_ptr<ThreadQueue> me = CurrentQueue();
    Lock lock(TheState().lock);
    Window* w = FindLocked(window);
    if (w == nullptr) return 0;
    if (w->queue == me) {
        lock.unlock();
        return call();
    }
    const std::shared_ptr<ThreadQueue> target = w->queue;
    // A queue whose thread has ended answers 0 instead of holding a call that nothing would run.
    if (!target->alive) return 0;
    auto sent = std::make_shared<SentCall>();
    sent->run = call;
    sent->sender = me;
    target->sent.push_back(sent);
    target->wake.notify_all();
    // While waiting, answer what others send here: the target may be sending
    // back to us before it can finish.
    while (!sent->done) {
        HandleSentLocked(lock, *me);
        // Checked again after handling, because the lock was let go while calls ran. The wait also
        // ends when EndThreadWindows marks the call done.
        if (!sent->done) me->wake.wait(lock);
    }
    return sent->result;
}

LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunOnWindowThread(window,
                             [=] { return CallWindowProcedure(window, message, wParam, lParam); });
}

}  // namespace port::user

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return port::user::SendToWindow(window, message, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc != nullptr ? proc(window, message, wParam, lParam) : 0;
}
