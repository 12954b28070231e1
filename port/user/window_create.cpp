/*
 * Implements CreateWindowExW: it resolves the class, adds the styles a Windows desktop adds, and
 * builds the Window record under the shared state lock with a fresh handle, its parent or owner,
 * its first rectangle and, for a top-level window, its own pixel surface. With the lock released
 * it sends WM_NCCREATE and WM_CREATE, and drops the window through ForgetWindow if either refuses.
 * It then sends WM_SIZE and WM_MOVE, and shows the window when WS_VISIBLE was asked for. The lock
 * is never held across a window procedure call, so steps after a call look the window up again.
 */
#include <port/user.h>

#include "user/message_pump.h"
#include "user/thread_exit.h"
#include "user/window_class.h"
#include "user/window_life.h"
#include "user/window_pos.h"
#include "user/window_tree.h"

namespace port::user {

namespace {

// Windows gives top-level windows WS_CLIPSIBLINGS, overlapped ones a caption,
// and framed ones the raised edge.
void CompleteStyles(DWORD* style, DWORD* exStyle) {
    // Child windows keep exactly the styles they were given.
    if (*style & WS_CHILD) return;
    *style |= WS_CLIPSIBLINGS;
    // A top-level window that is not a popup is overlapped, so it always gets a caption; e.g. a
    // style of 0 becomes WS_CLIPSIBLINGS | WS_CAPTION and then earns WS_EX_WINDOWEDGE below.
    if (!(*style & WS_POPUP)) *style |= WS_CAPTION;
    // WS_CAPTION is two bits, so both must be set: a popup with only WS_BORDER gets no edge.
    if ((*style & WS_CAPTION) == WS_CAPTION || (*style & WS_THICKFRAME) ||
        (*exStyle & WS_EX_DLGMODALFRAME))
        *exStyle |= WS_EX_WINDOWEDGE;
}

// Turns the CW_USEDEFAULT placeholders into a concrete rectangle and clamps negative sizes to
// zero.
RECT InitialRect(int x, int y, int width, int height, DWORD style) {
    const bool overlapped = !(style & (WS_POPUP | WS_CHILD));
    // A default x puts the window at the origin and discards y too, whatever y was passed.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
        // Only overlapped windows get a default size; e.g. an overlapped window at (10, 20) with a
        // default width gets {10, 20, 810, 620}, while a popup or child gets an empty rectangle.
        width = overlapped ? 800 : 0;
        height = overlapped ? 600 : 0;
    }
    return RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

}  // namespace
}  // namespace port::user

using namespace port::user;

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    const std::shared_ptr<const WindowClass> windowClass = FindClass(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const std::shared_ptr<ThreadQueue> queue = CurrentQueue();
    // The caller's style is kept apart from the completed one: CREATESTRUCTW reports it, and its
    // WS_VISIBLE and WS_CHILD bits decide how the window is shown at the end.
    const DWORD requestedStyle = style;
    CompleteStyles(&style, &exStyle);
    HWND handle;
    {
        Lock hold(TheState().lock);
        Window* parentWindow = FindLocked(parent);
        // An unknown parent handle fails, and so does a child style with no parent at all.
        if ((parent != nullptr && parentWindow == nullptr) ||
            ((style & WS_CHILD) && parentWindow == nullptr)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        auto w = std::make_unique<Window>();
        // The shared counter advances by two under the lock, so each window gets its own handle
        // value.
        handle = w->handle = reinterpret_cast<HWND>(TheState().nextHandle);
        TheState().nextHandle += 2;
        w->windowClass = windowClass;
        w->proc = windowClass->info.lpfnWndProc;
        // Visible, minimised and maximised are not stored at creation, so the window is hidden
        // during WM_CREATE and only ShowWindowHere makes it visible.
        w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
        w->exStyle = exStyle;
        w->layered.layered = (exStyle & WS_EX_LAYERED) != 0;
        // A top-level window's "parent" is its owner: the top-level window of
        // whatever was given.
        if (style & WS_CHILD) {
            w->parent = parent;
            // For a child, the menu argument is its control id.
            w->id = reinterpret_cast<LONG_PTR>(menu);
        } else if (parentWindow != nullptr) {
            w->owner = TopLevelLocked(parentWindow)->handle;
        }
        w->rect = InitialRect(x, y, width, height, style);
        w->instance = instance;
        w->queue = queue;
        // Only top-level windows get a surface, sized to the first rectangle.
        if (w->TopLevel()) w->surface = std::make_shared<port::Surface>(w->Width(), w->Height());
        Window& placed = *w;
        // The map takes ownership; placed stays valid because moving the unique_ptr does not move
        // the Window.
        TheState().windows.emplace(handle, std::move(w));
        InsertLocked(placed);
    }

    // The fields follow CREATESTRUCTW's order: the creation parameter first, cy before cx, and y
    // before x.
    CREATESTRUCTW create{param,      instance,  menu,
                         parent,     height,    width,
                         y,          x,         static_cast<LONG>(requestedStyle),
                         windowName, className, exStyle};
    // A zero answer to WM_NCCREATE refuses creation, and the window is dropped without
    // WM_NCDESTROY.
    if (!CallWindowProcedure(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        ForgetWindow(handle);
        return nullptr;
    }
    if (CallWindowProcedure(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        // Refused creation: the window never lived, so it gets no WM_DESTROY.
        CallWindowProcedure(handle, WM_NCDESTROY, 0, 0);
        ForgetWindow(handle);
        return nullptr;
    }
    RECT r;
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(handle);
        if (w == nullptr) return nullptr;  // destroyed while being created
        // The rectangle is read back because WM_CREATE may have moved or resized the window.
        r = w->rect;
    }
    CallWindowProcedure(handle, WM_SIZE, SIZE_RESTORED,
                        MAKELPARAM(r.right - r.left, r.bottom - r.top));
    CallWindowProcedure(handle, WM_MOVE, 0, MAKELPARAM(r.left, r.top));
    if (requestedStyle & WS_VISIBLE)
        ShowWindowHere(handle, (requestedStyle & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
    // Any message so far may have destroyed the window, which the caller sees as failure.
    return IsWindow(handle) ? handle : nullptr;
}
