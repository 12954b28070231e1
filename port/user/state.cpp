/*
 * Holds the single window-manager State and the lock-held lookups over it: finding a window,
 * climbing to its top-level window, and turning its rectangle into screen coordinates. Each thread
 * gets a ThreadQueue on first use, registered in the State. A thread_local holder passes that
 * queue to EndThreadWindows when the thread ends.
 */
#include "user/window.h"

#include "user/thread_exit.h"

namespace port::user {

State& TheState() {
    static State* state = new State;  // outlives every thread's last message
    return *state;
}

Window* FindLocked(HWND handle) {
    State& s = TheState();
    auto it = s.windows.find(handle);
    return it == s.windows.end() ? nullptr : it->second.get();
}

Window* TopLevelLocked(Window* window) {
    while (window != nullptr && !window->TopLevel()) window = FindLocked(window->parent);
    return window;
}

// Each ancestor's left and top are added up: a child at {5,5,15,15} in a top-level window at
// {100,200,400,500} lands at {105,205,115,215}.
RECT ScreenRectLocked(const Window& window) {
    RECT r = window.rect;
    for (const Window* p = FindLocked(window.parent); p != nullptr; p = FindLocked(p->parent)) {
        r.left += p->rect.left;
        r.right += p->rect.left;
        r.top += p->rect.top;
        r.bottom += p->rect.top;
    }
    return r;
}

namespace {
// Ends the thread's part in the window manager when the thread ends.
struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder() {
        if (queue) EndThreadWindows(queue);
    }
};
thread_local QueueHolder t_holder;
}  // namespace

std::shared_ptr<ThreadQueue> CurrentQueue() {
    // The queue is built outside the lock; only registering it in queues takes the lock.
    if (!t_holder.queue) {
        auto queue = std::make_shared<ThreadQueue>(GetCurrentThreadId());
        State& s = TheState();
        Lock hold(s.lock);
        s.queues[queue->threadId] = queue;
        t_holder.queue = queue;
    }
    return t_holder.queue;
}

bool IsCurrentThread(const Window& window) {
    return window.queue->threadId == GetCurrentThreadId();
}

}  // namespace port::user
