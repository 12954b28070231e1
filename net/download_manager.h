// The pool that runs the client's HTTP requests: one first-in first-out queue and
// two worker threads. Submitters build a DownloadTask and hand it to AddTask,
// which copies it; each task reports its start, progress and end through its
// handlers, on the worker thread that runs it.
#pragma once

#include "base/platform.h"
#include "net/download_task.h"
#include "net/download_worker.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class CDownloadManager {
public:
    CDownloadManager() = default;
    CDownloadManager(const CDownloadManager&) = delete;
    CDownloadManager& operator=(const CDownloadManager&) = delete;
    // StopAll, then drops the tasks still queued without any event.
    ~CDownloadManager();

    // The connect and receive time-outs of every attempt; set before Start.
    void SetTimeouts(const DownloadTimeouts& timeouts) { m_timeouts = timeouts; }

    // Starts the two workers unless started; true when at least one runs.
    bool Start();
    // Queues a copy of the task and wakes every worker; 1, or 0 when no copy could
    // be made. Any thread may call it, a handler of this pool's tasks included.
    int AddTask(const DownloadTask& task);
    // Removes and returns the oldest queued task, or none.
    std::unique_ptr<DownloadTask> PopTask();
    // Stops and forgets every worker (each is given 5000 ms); Start may follow.
    void StopAll();
    // Waits until no task is queued or running, tasks queued by handlers
    // included, for at most `milliseconds`; true when the pool went idle.
    bool WaitUntilIdle(DWORD milliseconds);
    // Drops the queued tasks of `tag` without any event and ends the attempt of a
    // running one, which then finishes with DL_ERR_STOPPED. Any thread.
    void CancelTag(int tag);
    // A worker is done with a task PopTask gave it.
    void TaskDone();

private:
    std::mutex m_lock;  // guards the queue and the worker list
    std::deque<std::unique_ptr<DownloadTask>> m_queue;
    int m_nRunning = 0;  // tasks taken and not yet done
    std::condition_variable m_idle;
    std::atomic<bool> m_bStarted{false};
    const int m_nWorkerCount = 2;
    std::vector<std::unique_ptr<CDownloadWorker>> m_workers;

    DownloadTimeouts m_timeouts;
};
