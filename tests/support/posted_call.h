// A hidden window of a test's own whose posted message runs a function: the way a
// test acts from inside the client's message loop (which only returns when the
// client ends) at the moment the loop delivers the message.
#pragma once

#include "base/platform.h"

#include <functional>

class PostedCall {
public:
    explicit PostedCall(std::function<void()> call);
    PostedCall(const PostedCall&) = delete;
    PostedCall& operator=(const PostedCall&) = delete;
    ~PostedCall();

    // Queues the call on this thread's queue; it runs when the loop delivers it.
    void Post();
    // Whether `msg` is this call's message.
    bool IsCall(const MSG& msg) const;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::function<void()> m_call;
    HWND m_hWnd = nullptr;
};
