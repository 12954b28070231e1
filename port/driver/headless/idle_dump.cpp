// The run command's look at the desktop: when TH_HEADLESS_DUMP_DIR is set, the
// first time a thread with windows runs out of messages, the windows are listed
// on standard output and saved as PNG files (each visible window as the screen
// shows it, and the whole desktop); TH_HEADLESS_QUIT_WHEN_IDLE=1 then ends that
// thread's message loop.
#include "driver/headless/desktop_pictures.h"
#include "driver/headless/headless_driver.h"
#include "gdi/surface.h"
#include "user/window_snapshot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace port::driver {

namespace {

bool OwnsWindows() {
    const DWORD me = GetCurrentThreadId();
    for (const WindowInfo& w : port::user::TopLevelWindows())
        if (w.threadId == me) return true;
    return false;
}

void Dump(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::fputs(DescribeWindows().c_str(), stdout);
    std::fflush(stdout);
    for (const WindowInfo& w : port::user::TopLevelWindows()) {
        port::Surface pixels;
        if (!w.visible || !CaptureShownWindow(w.hwnd, &pixels)) continue;
        char name[64];
        std::snprintf(name, sizeof name, "/window-%llx.png",
                      static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(w.hwnd)));
        SavePng(pixels, folder + name);
    }
    SavePng(CaptureDesktop(), folder + "/desktop.png");
}

}  // namespace

void HeadlessDriver::QueueIdle() {
    if (dumped_) return;
    const char* folder = std::getenv("TH_HEADLESS_DUMP_DIR");
    if (folder == nullptr || *folder == '\0') {
        dumped_ = true;
        return;
    }
    if (!OwnsWindows() || dumped_.exchange(true)) return;
    Dump(folder);
    const char* quit = std::getenv("TH_HEADLESS_QUIT_WHEN_IDLE");
    if (quit != nullptr && std::strcmp(quit, "1") == 0) PostQuitMessage(0);
}

}  // namespace port::driver
