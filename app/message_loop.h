// The message loop of the user-interface thread, with filters that may take a
// message before it is translated and dispatched.
#pragma once

#include "base/platform.h"

#include <vector>

// Offered every message of a loop before translation and dispatch.
class CMessageFilter {
public:
    virtual ~CMessageFilter() = default;
    // TRUE when the filter has consumed the message.
    virtual BOOL PreTranslateMessage(MSG* msg) = 0;
};

class CMessageLoop {
public:
    void AddMessageFilter(CMessageFilter* filter);
    // Runs until WM_QUIT and returns its wParam; -1 when the queue fails.
    int Run();

private:
    // The filters, newest first, until one consumes the message.
    BOOL PreTranslateMessage(MSG* msg);

    std::vector<CMessageFilter*> m_filters;
};
