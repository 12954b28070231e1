// The window manager's state: classes, windows, z-order, per-thread queues.
// One lock guards all of it. Nothing calls a window procedure, the driver or
// another lock while holding it; code that must do so collects what it needs,
// lets go, and calls afterwards.
#pragma once

#include <port/display.h>
#include <port/windows.h>

#include "gdi/surface.h"
#include "user/queue_wake.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace port::user {

struct WindowClass {
    std::wstring name;
    WNDCLASSEXW info{};  // name and menu pointers are not kept
    ATOM atom = 0;
};

// A SendMessageW (or a call that must run on a window's thread) waiting for
// the thread that owns the window.
struct ThreadQueue;
struct SentCall {
    std::function<LRESULT()> run;
    LRESULT result = 0;
    bool done = false;
    std::shared_ptr<ThreadQueue> sender;
};

// TrackMouseEvent's request, per thread.
struct MouseTracking {
    HWND window = nullptr;
    DWORD flags = 0;  // TME_HOVER and/or TME_LEAVE still pending
    DWORD hoverTime = 0;
    long long hoverDue = 0;  // on the desktop clock
    POINT hoverOrigin{};     // screen; moving further than the hover box restarts the time
};

struct ThreadQueue {
    explicit ThreadQueue(DWORD id) : threadId(id) {}
    const DWORD threadId;
    bool alive = true;
    QueueWake wake;  // waits on the state lock
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentCall>> sent;
    bool quit = false;
    int quitCode = 0;
    HWND active = nullptr;
    HWND focus = nullptr;
    MouseTracking tracking;
    POINT messagePos{};  // the cursor when the last posted message was taken (GetMessagePos)
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> windowClass;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;  // children only
    HWND owner = nullptr;   // top-level only
    RECT rect{};            // screen coordinates; parent client coordinates for children
    std::wstring text;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    std::shared_ptr<ThreadQueue> queue;
    std::vector<HWND> children;  // top of their z-order first

    bool minimized = false;
    bool maximized = false;
    RECT restoreRect{};
    bool hiddenWithOwner = false;  // hidden because its owner was minimised
    bool destroying = false;

    bool hasUpdate = false;
    bool eraseUpdate = false;
    RECT update{};  // client coordinates: the bounding box of what needs painting

    std::shared_ptr<Surface> surface;  // top-level windows
    port::driver::LayeredInfo layered;
    HRGN region = nullptr;  // owned; window coordinates

    bool Visible() const { return (style & WS_VISIBLE) != 0; }
    bool TopLevel() const { return parent == nullptr; }
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
};

// A move or sizing loop that DefWindowProcW started: the window follows the
// mouse until the left button goes up.
struct MoveSize {
    HWND window = nullptr;
    int edge = 0;  // 0 moves; WMSZ_* sizes from that edge
    POINT start{};
    RECT startRect{};
};

struct State {
    std::mutex lock;
    std::map<HWND, std::unique_ptr<Window>> windows;
    std::vector<HWND> zOrder;  // top-level windows, top first
    std::map<DWORD, std::shared_ptr<ThreadQueue>> queues;
    HWND foreground = nullptr;
    HWND capture = nullptr;
    POINT cursor{};
    UINT buttons = 0;  // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON held
    std::array<bool, 256> keys{};
    HCURSOR cursorShape = nullptr;
    MoveSize moveSize;
    std::uintptr_t nextHandle = 0x20010;
};

State& TheState();
using Lock = std::unique_lock<std::mutex>;

// With the lock held: the window, or null for a handle that names none.
Window* FindLocked(HWND handle);
// With the lock held: the top-level window a window belongs to.
Window* TopLevelLocked(Window* window);
// With the lock held: the window's rectangle on the screen.
RECT ScreenRectLocked(const Window& window);
// The calling thread's queue, made on first use.
std::shared_ptr<ThreadQueue> CurrentQueue();
bool IsCurrentThread(const Window& window);

}  // namespace port::user
