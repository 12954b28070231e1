// The user-interface thread's mailbox: any thread hands it work, which the
// thread runs from its message loop, in the order it was handed in. The windows
// belong to that thread, so whatever a worker learns that changes one goes
// through here.
#pragma once

#include "base/platform.h"

#include <deque>
#include <functional>
#include <mutex>

class CUiMailbox {
public:
    CUiMailbox() = default;
    CUiMailbox(const CUiMailbox&) = delete;
    CUiMailbox& operator=(const CUiMailbox&) = delete;
    // Destroys the window; work not yet run is dropped.
    ~CUiMailbox();

    // Makes the mailbox's hidden window on the calling thread, which becomes the one
    // that runs the work; work handed in before runs once the loop turns. True
    // when the window exists.
    bool Open(HINSTANCE instance);
    // Any thread: `work` runs on the mailbox's thread. Work handed in before Open,
    // or after the window is gone, waits until Open or is dropped with the mailbox.
    void Post(std::function<void()> work);

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Runs the oldest work queued.
    void RunNext();

    std::mutex m_lock;  // guards the queue and the window handle
    std::deque<std::function<void()>> m_queue;
    HWND m_hWnd = nullptr;
};
