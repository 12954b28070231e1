#include "app/ui_mailbox.h"

#include <utility>

namespace {

constexpr wchar_t kClassName[] = L"TovraHavlenMailbox";
// The one message of the mailbox's window: work is queued.
constexpr UINT kWorkQueued = WM_APP + 1;

}  // namespace

CUiMailbox::~CUiMailbox() {
    HWND window = nullptr;
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        std::swap(window, m_hWnd);
        m_queue.clear();
    }
    if (window) DestroyWindow(window);
}

bool CUiMailbox::Open(HINSTANCE instance) {
    if (m_hWnd) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &CUiMailbox::Proc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    // A second mailbox in the process finds the class registered already.
    RegisterClassExW(&wc);
    // A window that is never shown, of a class no form has: it only takes the
    // mailbox's messages.
    const HWND window = CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                        instance, nullptr);
    if (!window) return false;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const std::lock_guard<std::mutex> guard(m_lock);
    m_hWnd = window;
    for (size_t i = 0; i < m_queue.size(); ++i) PostMessageW(m_hWnd, kWorkQueued, 0, 0);
    return true;
}

void CUiMailbox::Post(std::function<void()> work) {
    const std::lock_guard<std::mutex> guard(m_lock);
    m_queue.push_back(std::move(work));
    // A message for each piece of work: work that runs a modal loop (a message
    // box) lets the thread take the next meanwhile, as posted messages always did.
    if (m_hWnd) PostMessageW(m_hWnd, kWorkQueued, 0, 0);
}

void CUiMailbox::RunNext() {
    std::function<void()> work;
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        if (m_queue.empty()) return;
        work = std::move(m_queue.front());
        m_queue.pop_front();
    }
    work();
}

LRESULT CALLBACK CUiMailbox::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kWorkQueued) {
        auto* mailbox = reinterpret_cast<CUiMailbox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (mailbox) mailbox->RunNext();
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
