/*
 * Implements the posting and reading side of thread message queues under the global state lock.
 * Posts append to the target queue and wake its thread. Reads go through Retrieve, which handles
 * calls sent from other threads and posts due hover notices. It then looks in turn at posted
 * messages, the quit flag and windows waiting to paint, and waits on the queue when none matches.
 * The quit request and messagePos belong to each queue, and a 0, 0 filter range matches every
 * message.
 */
#include <port/user.h>

#include "driver/display_driver.h"
#include "user/clock.h"
#include "user/message_pump.h"
#include "user/mouse_tracking.h"
#include "user/paint.h"

#include <algorithm>

namespace port::user {

MSG MakeMessageLocked(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The time and position are taken when the message is made, using the desktop cursor at that
    // moment.
    return MSG{window,           message, wParam, lParam, static_cast<DWORD>(DesktopNow()),
               TheState().cursor};
}

void PostLocked(ThreadQueue& queue, const MSG& msg) {
    // The owning thread may be waiting in Retrieve, and this wakes it.
    queue.posted.push_back(msg);
    queue.wake.notify_all();
}

namespace {

bool InRange(UINT message, UINT min, UINT max) {
    // Both limits 0 means no filter; otherwise the range is inclusive.
    return (min == 0 && max == 0) || (message >= min && message <= max);
}

bool TakePostedLocked(ThreadQueue& q, HWND filter, UINT min, UINT max, UINT remove, MSG* out) {
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        // A message that fails the filter stays in place, so the queue keeps its order.
        if (!InRange(it->message, min, max) || !FilterMatchesLocked(filter, it->hwnd)) continue;
        *out = *it;
        if (remove & PM_REMOVE) {
            // messagePos changes only on removal, so a peek without PM_REMOVE leaves it as it was.
            q.messagePos = it->pt;
            q.posted.erase(it);
        }
        return true;
    }
    return false;
}

// The order Windows keeps: calls sent by other threads are handled first, then
// posted and input messages, then the quit request, then painting.
bool Retrieve(MSG* out, HWND filter, UINT min, UINT max, UINT remove, bool wait) {
    const std::shared_ptr<ThreadQueue> q = CurrentQueue();
    port::driver::DisplayDriver& driver = port::driver::Driver();
    // The driver's own input and drawing get a turn at every read, so a queue that
    // never runs dry cannot starve them.
    if (driver.RunsEventsHere()) driver.WaitForEvents(0);
    Lock lock(TheState().lock);
    bool toldIdle = false;
    for (;;) {
        HandleSentLocked(lock, *q);
        // The hover deadline is kept so the wait below can end when it falls due.
        const long long hoverDue = PostDueHoverLocked(*q);
        if (TakePostedLocked(*q, filter, min, max, remove, out)) break;
        if (q->quit && InRange(WM_QUIT, min, max)) {
            *out = MakeMessageLocked(nullptr, WM_QUIT, static_cast<WPARAM>(q->quitCode), 0);
            // A removing read reports the quit once; a peek leaves it set.
            if (remove & PM_REMOVE) q->quit = false;
            break;
        }
        if (InRange(WM_PAINT, min, max)) {
            if (HWND w = PaintWindowLocked(*q, filter)) {
                *out = MakeMessageLocked(w, WM_PAINT, 0, 0);
                break;
            }
        }
        // A peek returns here at once when nothing matched.
        if (!wait) return false;
        // Before the first real wait the driver's QueueIdle runs once without the lock, then the
        // queue is checked again, since messages may have arrived meanwhile.
        if (!toldIdle) {
            toldIdle = true;
            lock.unlock();
            driver.QueueIdle();
            lock.lock();
            continue;
        }
        // With no hover pending the wait has no limit; otherwise it lasts until the due time and
        // at least 1, e.g. due 1000 at time 997 waits 3.
        q->wake.WaitRunningDriver(lock,
                                  hoverDue == 0 ? -1 : std::max(1LL, hoverDue - DesktopNow()));
    }
    return true;
}

bool ValidFilter(HWND filter) {
    // A null or -1 filter is accepted without looking up a window.
    if (filter == nullptr || filter == reinterpret_cast<HWND>(-1)) return true;
    Lock hold(TheState().lock);
    return FindLocked(filter) != nullptr;
}

}  // namespace
}  // namespace port::user

BOOL GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    if (msg == nullptr || !port::user::ValidFilter(window)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        // GetMessageW's error result is -1, even though its type is BOOL.
        return -1;
    }
    port::user::Retrieve(msg, window, filterMin, filterMax, PM_REMOVE, true);
    // FALSE only for WM_QUIT, which tells the caller's loop to end.
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
    if (msg == nullptr || !port::user::ValidFilter(window)) return FALSE;
    return port::user::Retrieve(msg, window, filterMin, filterMax, remove, false) ? TRUE : FALSE;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // No window: the message goes to the calling thread, as a thread message.
    if (window == nullptr) return PostThreadMessageW(GetCurrentThreadId(), message, wParam, lParam);
    port::user::Lock hold(port::user::TheState().lock);
    port::user::Window* w = port::user::FindLocked(window);
    if (w == nullptr || !w->queue->alive) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    port::user::PostLocked(*w->queue,
                           port::user::MakeMessageLocked(window, message, wParam, lParam));
    return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    // Calling CurrentQueue creates the caller's own queue, so a thread can post to itself before
    // it first reads.
    if (threadId == GetCurrentThreadId()) port::user::CurrentQueue();
    port::user::State& s = port::user::TheState();
    port::user::Lock hold(s.lock);
    auto it = s.queues.find(threadId);
    // Like Windows, a thread that never used its queue cannot receive.
    if (it == s.queues.end() || !it->second->alive) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    port::user::PostLocked(*it->second,
                           port::user::MakeMessageLocked(nullptr, message, wParam, lParam));
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    const auto q = port::user::CurrentQueue();
    port::user::Lock hold(port::user::TheState().lock);
    // Quit is a flag rather than a queued message; a second call overwrites the code.
    q->quit = true;
    q->quitCode = exitCode;
    q->wake.notify_all();
}
