/*
 * One lock orders the worker's stores against a close from another thread.
 */
#include "net/attempt_handles.h"

HINTERNET CAttemptHandles::Keep(HINTERNET* slot, HINTERNET handle) {
    std::lock_guard<std::mutex> hold(m_lock);
    *slot = handle;
    return handle;
}

void CAttemptHandles::CloseAll() {
    std::lock_guard<std::mutex> hold(m_lock);
    for (HINTERNET* slot : {&m_hRequest, &m_hConnection, &m_hRoot}) {
        // Each slot is nulled after closing, so a later CloseAll skips it.
        if (*slot) InternetCloseHandle(*slot);
        *slot = nullptr;
    }
}
