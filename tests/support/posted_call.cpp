/*
 * Creates a hidden 1x1 popup window whose class is registered once per process, and passes this
 * object to CreateWindowExW. Proc stores that pointer at WM_NCCREATE and, when the WM_APP that
 * Post queued arrives, runs the stored function. IsCall lets a loop recognise that message.
 */
#include "tests/support/posted_call.h"

namespace {

constexpr wchar_t kClass[] = L"TovraHavlenTestCall";

}  // namespace

PostedCall::PostedCall(std::function<void()> call) : m_call(std::move(call)) {
    // The static local registers the class only on the first construction. Later calls reuse it.
    static const ATOM atom = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &PostedCall::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClass;
        return RegisterClassExW(&wc);
    }();
    (void)atom;
    m_hWnd = CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                             GetModuleHandleW(nullptr), this);
}

PostedCall::~PostedCall() {
    DestroyWindow(m_hWnd);
}

void PostedCall::Post() {
    PostMessageW(m_hWnd, WM_APP, 0, 0);
}

bool PostedCall::IsCall(const MSG& msg) const {
    return msg.hwnd == m_hWnd && msg.message == WM_APP;
}

LRESULT CALLBACK PostedCall::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE comes before any posted WM_APP can be delivered, so the pointer is in place by
    // then.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* call = reinterpret_cast<PostedCall*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages that arrive before the pointer is stored find null and go only to DefWindowProcW.
    if (message == WM_APP && call) call->m_call();
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
