// A thread of work that ends with its scope: whoever leaves the scope, by return
// or by exception, waits for it there, so the work never outlives what it uses.
#pragma once

#include <thread>
#include <utility>

class CJoinedThread {
public:
    template <class Work>
    explicit CJoinedThread(Work&& work) : m_thread(std::forward<Work>(work)) {}
    ~CJoinedThread() { Join(); }
    CJoinedThread(const CJoinedThread&) = delete;
    CJoinedThread& operator=(const CJoinedThread&) = delete;

    // Waits for the work to end; at once when it has ended already.
    void Join() {
        if (m_thread.joinable()) m_thread.join();
    }

private:
    std::thread m_thread;
};
