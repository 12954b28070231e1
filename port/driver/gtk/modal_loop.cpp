#include "driver/gtk/modal_loop.h"

#include <port/windows.h>

namespace port::driver {

void RunModalLoop(const bool& done) {
    MSG msg;
    while (!done) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) return;
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void EndModalLoop(bool& done) {
    done = true;
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

}  // namespace port::driver
