// The message loop of the user-interface thread, with filters that may take a
// message before it is translated and dispatched, and the application module that
// knows each thread's loop.
#pragma once

#include "base/platform.h"

#include <map>
#include <mutex>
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
    void RemoveMessageFilter(CMessageFilter* filter);
    // Runs until WM_QUIT and returns its wParam; -1 when the queue fails.
    int Run();

private:
    // The filters, newest first, until one consumes the message.
    BOOL PreTranslateMessage(MSG* msg);

    std::vector<CMessageFilter*> m_filters;
};

// The process's record of its module handle, its main thread and the message loop
// running on each thread.
class CAppModule {
public:
    void Init(HINSTANCE instance);
    void Term();
    HINSTANCE GetInstance() const { return m_hInstance; }
    DWORD GetMainThreadId() const { return m_dwMainThreadId; }

    // Registers the loop of the calling thread (one per thread).
    bool AddMessageLoop(CMessageLoop* loop);
    bool RemoveMessageLoop();
    // The calling thread's loop, or null.
    CMessageLoop* GetMessageLoop();

private:
    HINSTANCE m_hInstance = nullptr;
    DWORD m_dwMainThreadId = 0;
    std::mutex m_lock;
    std::map<DWORD, CMessageLoop*> m_loops;
};

// The one application module of the process.
CAppModule& AppModule();
