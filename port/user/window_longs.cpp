/*
 * Backs the GetWindowLongPtrW and SetWindowLongPtrW pair and simple relation queries over the
 * shared window state. ReadLocked and WriteLocked map each supported index onto a Window field,
 * and ReadLocked reports through known whether the index exists. SetWindowLongPtrW reads the old
 * value first, so an unknown index fails before anything is written. Every function holds the
 * state lock for its whole lookup, and a style change is passed to the display driver only after
 * the lock is released.
 */
#include <port/user.h>

#include "driver/display_driver.h"
#include "user/window_class.h"

#include <algorithm>

using namespace port::user;

namespace {

LONG_PTR ReadLocked(const Window& w, int index, bool* known) {
    *known = true;
    switch (index) {
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w.proc);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w.instance);
        case GWLP_HWNDPARENT:
            // For top-level windows the parent slot reports the owner, the same answer GetParent
            // gives.
            return reinterpret_cast<LONG_PTR>(w.TopLevel() ? w.owner : w.parent);
        case GWLP_ID:
            return w.id;
        case GWL_STYLE:
            // Styles are 32-bit and the cast keeps the sign, e.g. WS_POPUP (0x80000000) reads back
            // as a negative LONG_PTR.
            return static_cast<LONG>(w.style);
        case GWL_EXSTYLE:
            return static_cast<LONG>(w.exStyle);
        case GWLP_USERDATA:
            return w.userData;
        default:
            *known = false;
            return 0;
    }
}

void WriteExStyleLocked(Window& w, DWORD exStyle) {
    // The topmost bit only follows SetWindowPos (HWND_TOPMOST / HWND_NOTOPMOST):
    // written here, it is ignored, as on Windows.
    exStyle = (exStyle & ~WS_EX_TOPMOST) | (w.exStyle & WS_EX_TOPMOST);
    const bool layered = (exStyle & WS_EX_LAYERED) != 0;
    // Only a change of layering resets the layered state; writing WS_EX_LAYERED again keeps the
    // picture and attributes.
    if (layered != w.layered.layered) {
        // Turning layering off forgets the picture and attributes it had.
        w.layered = port::driver::LayeredInfo{};
        w.layered.layered = layered;
    }
    w.exStyle = exStyle;
}

void WriteLocked(Window& w, int index, LONG_PTR value) {
    switch (index) {
        case GWLP_WNDPROC:
            w.proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GWLP_HINSTANCE:
            w.instance = reinterpret_cast<HINSTANCE>(value);
            break;
        case GWLP_HWNDPARENT:
            // A child's parent cannot be changed this way: the write is silently ignored.
            if (w.TopLevel()) w.owner = reinterpret_cast<HWND>(value);
            break;
        case GWLP_ID:
            w.id = value;
            break;
        case GWL_STYLE:
            // The style is stored as given; no repainting or change of visibility follows from it
            // here.
            w.style = static_cast<DWORD>(value);
            break;
        case GWL_EXSTYLE:
            WriteExStyleLocked(w, static_cast<DWORD>(value));
            break;
        case GWLP_USERDATA:
            w.userData = value;
            break;
        default:
            break;
    }
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    bool known;
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    const LONG_PTR value = ReadLocked(*w, index, &known);
    // An unknown index still returns its value of 0, with the error set.
    if (!known) SetLastError(ERROR_INVALID_INDEX);
    return value;
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
    LONG_PTR old;
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        bool known;
        if (w == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        // The old value is read first, both to return it and to reject an unknown index before
        // writing.
        old = ReadLocked(*w, index, &known);
        if (!known) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        // A caller tells "the old value was 0" from failure by the last error.
        SetLastError(0);
        WriteLocked(*w, index, value);
    }
    // Only style changes reach the driver, once the lock is released.
    if (index == GWL_STYLE || index == GWL_EXSTYLE) port::driver::Driver().WindowChanged(window);
    return old;
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    // An unknown handle gives 0 and leaves processId unwritten.
    if (w == nullptr) return 0;
    // Every window belongs to this process.
    if (processId != nullptr) *processId = GetCurrentProcessId();
    return w->queue->threadId;
}

HWND GetParent(HWND window) {
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    if (w == nullptr) return nullptr;
    // For a top-level window that is its owner, as Windows answers.
    return w->TopLevel() ? w->owner : w->parent;
}

HWND GetWindow(HWND window, UINT relation) {
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    if (w == nullptr) return nullptr;
    if (relation == GW_OWNER) return w->owner;
    // The first child is the front of the children list.
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    const std::vector<HWND>& siblings =
        w->TopLevel() ? TheState().zOrder : FindLocked(w->parent)->children;
    if (siblings.empty()) return nullptr;
    if (relation == GW_HWNDFIRST) return siblings.front();
    if (relation == GW_HWNDLAST) return siblings.back();
    auto it = std::find(siblings.begin(), siblings.end(), window);
    // Next and previous are the neighbours in that list; past either end the answer is null.
    if (relation == GW_HWNDNEXT) return it + 1 < siblings.end() ? *(it + 1) : nullptr;
    if (relation == GW_HWNDPREV) return it > siblings.begin() ? *(it - 1) : nullptr;
    return nullptr;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    const std::shared_ptr<const WindowClass> wanted = className ? FindClass(className) : nullptr;
    // A class named but not registered can match no window.
    if (className != nullptr && wanted == nullptr) return nullptr;
    Lock hold(TheState().lock);
    // Only top-level windows are searched, in z-order, and the first match wins; a null argument
    // matches any window.
    for (HWND h : TheState().zOrder) {
        const Window* w = FindLocked(h);
        if (wanted != nullptr && w->windowClass != wanted) continue;
        if (windowName != nullptr && w->text != windowName) continue;
        return h;
    }
    return nullptr;
}
