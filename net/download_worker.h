// One worker thread of the pool: it takes the oldest task, runs its attempts with
// WinINet, writes the body to the task's file and reports through its handlers.
#pragma once

#include "base/platform.h"
#include "base/scoped_handle.h"
#include "net/attempt_handles.h"
#include "net/download_task.h"
#include "net/thread_holder.h"
#include "net/wake_event.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

class CDownloadManager;

// Time-outs every attempt sets on its root handle.
struct DownloadTimeouts {
    DWORD connectMs = 30000;
    DWORD receiveMs = 30000;
    // The bound of one whole attempt, redirections included, however steadily
    // its bytes come.
    DWORD totalMs = 30 * 60 * 1000;
};

class CDownloadWorker {
public:
    CDownloadWorker(CDownloadManager* pManager, const DownloadTimeouts& timeouts);
    CDownloadWorker(const CDownloadWorker&) = delete;
    CDownloadWorker& operator=(const CDownloadWorker&) = delete;

    bool StartThread() { return m_holder.Start(); }
    // Sets the stop flag, wakes the worker and cancels its network call, then waits
    // up to 5000 ms for the thread. True when it ended; false when it still runs:
    // it has then been left to end on its own and destroys this worker itself, so
    // the caller must give up its ownership.
    bool Stop();
    void Wake() { m_hWakeEvent.Set(); }
    // Ends the running task when its tag is `tag`: its network call is cancelled
    // and it finishes with DL_ERR_STOPPED. Any thread.
    void CancelTask(int tag);

    // The thread routine; `arg` is the worker.
    static void WorkerLoop(void* arg);
    // One attempt of `task`, whose strSavePath the caller has reset to what was
    // submitted; returns a result code.
    int RunAttempt(DownloadTask& task);

private:
    bool Stopping() const { return m_holder.Stopping(); }
    // The worker stops, or its running task was cancelled.
    bool TaskEnding() const { return Stopping() || m_bCancelled; }
    void Loop();
    // The task's start, attempts, end and clean-up of a failed file.
    void RunTask(DownloadTask& task);
    // One request of an attempt: its address, its method, and whether it is the
    // attempt's first (only the first carries the task's extra headers).
    struct Hop {
        std::wstring url;
        bool post;
        bool first;
    };
    // One request and its answer; a redirection gives its target in `next`.
    int RunHop(DownloadTask& task, Hop& hop, std::wstring* next);
    int SendRequest(DownloadTask& task, HINTERNET hRequest, Hop& hop, std::wstring* next);
    int AddExtraHeaders(const DownloadTask& task, HINTERNET hRequest);
    int ReceiveBody(DownloadTask& task, HINTERNET hRequest, DWORD status);
    // The pause between attempts: about a second, cut short by Stop.
    void PauseBeforeRetry();

    CThreadHolder m_holder;
    CDownloadManager* const m_pManager;
    CWakeEvent m_hWakeEvent;

    const DownloadTimeouts m_timeouts;
    CAttemptHandles m_handles;
    std::mutex m_stopLock;
    std::condition_variable m_stopped;
    // The file of a task that resumes, open from attempt to attempt so that the
    // next one writes on where the last stopped, and the bytes written to it.
    ScopedHandle m_partFile;
    long long m_nPartBytes = 0;
    // The running task's tag (-1 between tasks) and whether it was cancelled.
    std::mutex m_taskLock;
    int m_nTaskTag = -1;
    std::atomic<bool> m_bCancelled{false};
};
