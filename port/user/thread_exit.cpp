/*
 * Cuts an ended thread out of the window manager. Under the lock it marks the queue dead, releases
 * waiting senders and unregisters the queue; its top-level windows are forgotten after the lock is
 * let go.
 */
#include "user/thread_exit.h"

#include "user/window_life.h"

namespace port::user {

void EndThreadWindows(const std::shared_ptr<ThreadQueue>& queue) {
    std::vector<HWND> windows;
    {
        State& s = TheState();
        Lock hold(s.lock);
        queue->alive = false;
        for (auto& call : queue->sent) {
            call->done = true;
            call->sender->wake.notify_all();
        }
        queue->sent.clear();
        for (const auto& entry : s.windows)
            if (entry.second->queue == queue && entry.second->TopLevel())
                windows.push_back(entry.first);
        s.queues.erase(queue->threadId);
    }
    for (HWND w : windows) ForgetWindow(w);
}

}  // namespace port::user
