/*
 * Registers the RecordingWindow class and points its procedure at g_current, the latest Recorder
 * constructed. Each message, from any thread, is added under the lock together with that thread's
 * id. The optional handler may answer it, and otherwise DefWindowProcW does. Of, Sequence and
 * Count filter a copy of the list, and the destructor destroys the windows it created and pumps
 * the queue before unhooking.
 */
#include "tests/support/recording_window.h"

#include <algorithm>

namespace user_test {

namespace {
// Only one Recorder receives messages at a time. Windows of the class that get messages while none
// exists go straight to DefWindowProcW.
Recorder* g_current = nullptr;
}

const wchar_t* Recorder::ClassName() {
    return L"RecordingWindow";
}

Recorder::Recorder() {
    g_current = this;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Recorder::Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = ClassName();
    RegisterClassExW(&wc);  // already there after the first test: fine
}

Recorder::~Recorder() {
    for (HWND w : created_)
        if (IsWindow(w)) DestroyWindow(w);
    // Pumping while g_current is still set lets messages queued by the destruction be dispatched
    // and recorded.
    Pump();
    g_current = nullptr;
}

HWND Recorder::Create(DWORD exStyle, DWORD style, RECT r, HWND parent, void* param) {
    HWND w =
        CreateWindowExW(exStyle, ClassName(), L"recorded", style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, parent, nullptr, GetModuleHandleW(nullptr), param);
    if (w != nullptr) created_.push_back(w);
    return w;
}

void Recorder::SetHandler(Handler handler) {
    std::lock_guard<std::mutex> hold(lock_);
    handler_ = std::move(handler);
}

void Recorder::Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    received_.clear();
}

// Returns a copy, so callers can filter it while more messages are being added.
std::vector<Received> Recorder::All() {
    std::lock_guard<std::mutex> hold(lock_);
    return received_;
}

std::vector<UINT> Recorder::Of(HWND window, std::initializer_list<UINT> wanted) {
    std::vector<UINT> out;
    for (const Received& r : All())
        if (r.hwnd == window && std::find(wanted.begin(), wanted.end(), r.message) != wanted.end())
            out.push_back(r.message);
    return out;
}

std::vector<std::pair<HWND, UINT>> Recorder::Sequence(std::initializer_list<UINT> wanted) {
    std::vector<std::pair<HWND, UINT>> out;
    for (const Received& r : All())
        if (std::find(wanted.begin(), wanted.end(), r.message) != wanted.end())
            out.emplace_back(r.hwnd, r.message);
    return out;
}

int Recorder::Count(HWND window, UINT message) {
    const std::vector<UINT> only = Of(window, {message});
    return static_cast<int>(only.size());
}

void Recorder::Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

LRESULT CALLBACK Recorder::Procedure(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    Recorder* self = g_current;
    if (self == nullptr) return DefWindowProcW(w, m, wp, lp);
    // The handler is copied under the lock and called outside it. It can therefore send messages
    // that come back into Procedure, or call Clear or SetHandler, without locking the mutex twice.
    Handler handler;
    {
        std::lock_guard<std::mutex> hold(self->lock_);
        self->received_.push_back({w, m, wp, lp, GetCurrentThreadId()});
        handler = self->handler_;
    }
    LRESULT result = 0;
    if (handler && handler(w, m, wp, lp, &result)) return result;
    return DefWindowProcW(w, m, wp, lp);
}

}  // namespace user_test
