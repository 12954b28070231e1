// Test windows whose procedure writes down every message it gets, so tests can
// check what arrived, in which order, on which thread. A test may answer
// messages itself through `Handler`; everything else goes to DefWindowProcW.
#pragma once

#include "base/platform.h"

#include <functional>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace user_test {

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD thread;
};

// Return true (and set *result) to answer a message instead of DefWindowProcW.
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT* result)>;

class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // "RecordingWindow" (CS_DBLCLKS, arrow cursor, white background).
    static const wchar_t* ClassName();

    HWND Create(DWORD exStyle, DWORD style, RECT rect, HWND parent = nullptr,
                void* param = nullptr);
    void SetHandler(Handler handler);
    void Clear();
    std::vector<Received> All();
    // The messages among `wanted` that `window` got, in order.
    std::vector<UINT> Of(HWND window, std::initializer_list<UINT> wanted);
    // Every (window, message) among `wanted`, in order, for any window.
    std::vector<std::pair<HWND, UINT>> Sequence(std::initializer_list<UINT> wanted);
    int Count(HWND window, UINT message);
    // Dispatches what the calling thread's queue holds.
    static void Pump();

private:
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
    std::mutex lock_;
    std::vector<Received> received_;
    Handler handler_;
    std::vector<HWND> created_;
};

}  // namespace user_test
