/*
 * Pumps the thread's messages through the registered filters, then translates and dispatches those
 * none consumed.
 */
#include "app/message_loop.h"

void CMessageLoop::AddMessageFilter(CMessageFilter* filter) {
    m_filters.push_back(filter);
}

BOOL CMessageLoop::PreTranslateMessage(MSG* msg) {
    // Reverse order: the filter added last is asked first, and the first TRUE stops the rest and
    // skips dispatch.
    for (auto it = m_filters.rbegin(); it != m_filters.rend(); ++it) {
        if ((*it)->PreTranslateMessage(msg)) return TRUE;
    }
    return FALSE;
}

int CMessageLoop::Run() {
    MSG msg{};
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // An error of the queue would repeat for ever: end the loop instead.
        if (got == -1) return -1;
        if (!got) return static_cast<int>(msg.wParam);
        if (!PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}
