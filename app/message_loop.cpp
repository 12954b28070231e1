#include "app/message_loop.h"

#include <algorithm>

void CMessageLoop::AddMessageFilter(CMessageFilter* filter) {
    m_filters.push_back(filter);
}

void CMessageLoop::RemoveMessageFilter(CMessageFilter* filter) {
    m_filters.erase(std::remove(m_filters.begin(), m_filters.end(), filter), m_filters.end());
}

BOOL CMessageLoop::PreTranslateMessage(MSG* msg) {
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

void CAppModule::Init(HINSTANCE instance) {
    m_hInstance = instance;
    m_dwMainThreadId = GetCurrentThreadId();
}

void CAppModule::Term() {
    const std::lock_guard<std::mutex> guard(m_lock);
    m_loops.clear();
}

bool CAppModule::AddMessageLoop(CMessageLoop* loop) {
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_loops.emplace(GetCurrentThreadId(), loop).second;
}

bool CAppModule::RemoveMessageLoop() {
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_loops.erase(GetCurrentThreadId()) > 0;
}

CMessageLoop* CAppModule::GetMessageLoop() {
    const std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_loops.find(GetCurrentThreadId());
    return it == m_loops.end() ? nullptr : it->second;
}

CAppModule& AppModule() {
    static CAppModule module;
    return module;
}
