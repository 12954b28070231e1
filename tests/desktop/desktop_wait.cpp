/*
 * Keeps the thread's Windows-style message queue and the display driver's events turning while a
 * test waits, and reads back what the X root window shows through GDK. RunUntil waits for a
 * condition and RunTool waits for a child process; both empty the queue or poll, then block in the
 * driver for a few milliseconds at most. Colours come back packed as 0xRRGGBB from a pixel's first
 * three channels.
 */
#include "desktop_wait.h"

#include "driver/display_driver.h"

#include <gtk/gtk.h>

#include <chrono>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Messages are handled before `done` is checked, so a condition a message brings about counts at
// once. The deadline is checked only after that check, so a `timeoutMs` of 0 still tries the
// condition once.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // What the X server shows changes without a message to us: look again
        // after every event, or at least every 20 ms.
        port::driver::Driver().WaitForEvents(20);
    }
}

std::uint32_t ScreenColour(int x, int y) {
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* pixel = gdk_pixbuf_get_from_window(root, x, y, 1, 1);
    // 0xFFFFFFFF is no 0xRRGGBB value, so a failed read never equals a colour a test waits for.
    if (pixel == nullptr) return 0xFFFFFFFFu;
    const guchar* p = gdk_pixbuf_get_pixels(pixel);
    const std::uint32_t colour = (p[0] << 16) | (p[1] << 8) | p[2];
    g_object_unref(pixel);
    return colour;
}

Pixbuf ScreenPart(const RECT& r) {
    return Pixbuf(gdk_pixbuf_get_from_window(gdk_get_default_root_window(), r.left, r.top,
                                             r.right - r.left, r.bottom - r.top));
}

// Rows can be padded past width times channels, so the row stride places the pixel. The alpha
// channel, if any, is skipped, and x, y must lie inside the picture.
std::uint32_t PixbufRgb(GdkPixbuf* p, int x, int y) {
    const guchar* at = gdk_pixbuf_get_pixels(p) + y * gdk_pixbuf_get_rowstride(p) +
                       x * gdk_pixbuf_get_n_channels(p);
    return (at[0] << 16) | (at[1] << 8) | at[2];
}

namespace {

pid_t Spawn(const std::string& commandLine) {
    pid_t pid = -1;
    const char* argv[] = {"/bin/sh", "-c", commandLine.c_str(), nullptr};
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    return pid;
}

}  // namespace

// `/bin/sh` runs the line, so pipes such as `| grep -q` work. The result is -1 when the spawn or
// the wait fails, or when the tool ended on a signal.
int RunTool(const std::string& commandLine) {
    const pid_t pid = Spawn(commandLine);
    if (pid < 0) return -1;
    int status = 0;
    // GTK keeps running meanwhile: the tool may be waiting for one of our windows.
    for (;;) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) break;
        if (ended < 0) return -1;
        port::driver::Driver().WaitForEvents(10);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
