#include "net/download_manager.h"

#include <chrono>
#include <new>

CDownloadManager::~CDownloadManager() {
    StopAll();
}

bool CDownloadManager::Start() {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_bStarted) return true;
    for (int i = 0; i < m_nWorkerCount; ++i) {
        auto worker = std::make_unique<CDownloadWorker>(this, m_timeouts);
        if (worker->StartThread()) m_workers.push_back(std::move(worker));
    }
    m_bStarted = !m_workers.empty();
    return m_bStarted;
}

int CDownloadManager::AddTask(const DownloadTask& task) {
    std::unique_ptr<DownloadTask> copy;
    try {
        // Whole, so that no field of the task can be left behind.
        copy = std::make_unique<DownloadTask>(task);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // A body goes along only with a positive length: anything else is a GET.
    if (copy->pPostData.empty() || copy->nPostLen <= 0) {
        copy->pPostData.clear();
        copy->nPostLen = 0;
    }
    std::lock_guard<std::mutex> hold(m_lock);
    m_queue.push_back(std::move(copy));
    // Every worker wakes; the first to take the lock gets the task.
    for (const auto& worker : m_workers) worker->Wake();
    return 1;
}

std::unique_ptr<DownloadTask> CDownloadManager::PopTask() {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_queue.empty()) return nullptr;
    std::unique_ptr<DownloadTask> task = std::move(m_queue.front());
    m_queue.pop_front();
    ++m_nRunning;
    return task;
}

void CDownloadManager::CancelTag(int tag) {
    std::lock_guard<std::mutex> hold(m_lock);
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        it = (*it)->nTag == tag ? m_queue.erase(it) : it + 1;
    }
    for (const auto& worker : m_workers) worker->CancelTask(tag);
    if (m_nRunning == 0 && m_queue.empty()) m_idle.notify_all();
}

void CDownloadManager::TaskDone() {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_nRunning > 0) --m_nRunning;
    if (m_nRunning == 0 && m_queue.empty()) m_idle.notify_all();
}

bool CDownloadManager::WaitUntilIdle(DWORD milliseconds) {
    std::unique_lock<std::mutex> hold(m_lock);
    return m_idle.wait_for(hold, std::chrono::milliseconds(milliseconds),
                           [this] { return m_nRunning == 0 && m_queue.empty(); });
}

void CDownloadManager::StopAll() {
    std::vector<std::unique_ptr<CDownloadWorker>> workers;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        workers.swap(m_workers);
        m_bStarted = false;
        // Stopped workers report no task as done.
        m_nRunning = 0;
    }
    for (auto& worker : workers) {
        // A worker that outlived its time now owns itself.
        if (!worker->Stop()) worker.release();
    }
}
