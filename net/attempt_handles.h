// The three WinINet handles of one attempt. The worker's thread opens them; the
// thread that stops the worker may close them to cancel a call blocked in one of
// them (WinINet ends such a call when its handle is closed). Whichever side closes
// first closes all three, request, connection, root, in that order, exactly once.
#pragma once

#include "base/platform.h"

#include <mutex>

class CAttemptHandles {
public:
    CAttemptHandles() = default;
    CAttemptHandles(const CAttemptHandles&) = delete;
    CAttemptHandles& operator=(const CAttemptHandles&) = delete;
    ~CAttemptHandles() { CloseAll(); }

    // Each keeps `handle` (which may be null) for closing; returns it.
    HINTERNET SetRoot(HINTERNET handle) { return Keep(&m_hRoot, handle); }
    HINTERNET SetConnection(HINTERNET handle) { return Keep(&m_hConnection, handle); }
    HINTERNET SetRequest(HINTERNET handle) { return Keep(&m_hRequest, handle); }
    void CloseAll();

private:
    HINTERNET Keep(HINTERNET* slot, HINTERNET handle);

    std::mutex m_lock;
    HINTERNET m_hRoot = nullptr;
    HINTERNET m_hConnection = nullptr;
    HINTERNET m_hRequest = nullptr;
};
