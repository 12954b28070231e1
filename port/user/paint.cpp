#include <port/user.h>

#include "driver/display_driver.h"
#include "gdi/dc.h"
#include "user/message_pump.h"
#include "user/own_calls.h"
#include "user/paint.h"
#include "user/window_tree.h"

#include <algorithm>

namespace port::user {

namespace {

bool ShownLocked(const Window& window) {
    for (const Window* w = &window; w != nullptr; w = FindLocked(w->parent))
        if (!w->Visible() || w->minimized) return false;
    return true;
}

// Where a DC of the window draws: its top-level window's surface (a scratch
// one for a window that shows an UpdateLayeredWindow picture, which painting
// must not disturb), the client origin in it, and the part it may touch.
struct DcPlace {
    std::shared_ptr<Surface> surface;
    POINT offset{};
    RECT bounds{};
};

DcPlace PlaceLocked(const Window& w) {
    Window* top = TopLevelLocked(FindLocked(w.handle));
    DcPlace p;
    p.surface = top->layered.updated ? std::make_shared<Surface>(top->Width(), top->Height())
                                     : top->surface;
    const RECT screen = ScreenRectLocked(w);
    p.offset = {screen.left - top->rect.left, screen.top - top->rect.top};
    p.bounds = {p.offset.x, p.offset.y, p.offset.x + w.Width(), p.offset.y + w.Height()};
    for (const Window* a = FindLocked(w.parent); a != nullptr && a != top;
         a = FindLocked(a->parent)) {
        const RECT ar = ScreenRectLocked(*a);
        const RECT inTop{ar.left - top->rect.left, ar.top - top->rect.top,
                         ar.right - top->rect.left, ar.bottom - top->rect.top};
        IntersectRect(&p.bounds, &p.bounds, &inTop);
    }
    return p;
}

HDC WindowDc(HWND window, const RECT* only) {
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    if (w == nullptr) return nullptr;
    DcPlace p = PlaceLocked(*w);
    if (only != nullptr) {
        RECT part = *only;
        OffsetRect(&part, p.offset.x, p.offset.y);
        if (!IntersectRect(&p.bounds, &p.bounds, &part)) p.bounds = {};
    }
    return port::gdi::CreateWindowDc(p.surface, p.offset, p.bounds);
}

// What the DC could draw on is what may have changed: the part to paint
// (BeginPaint), or the window clipped by its parents (GetDC). False when `dc`
// is no window's DC.
bool ReleaseAndTell(HWND window, HDC dc) {
    RECT touched{};
    if (!port::gdi::ReleaseWindowDc(dc, &touched)) return false;
    if (window != nullptr && !IsRectEmpty(&touched))
        port::driver::Driver().SurfaceChanged(window, touched);
    return true;
}

}  // namespace

bool FilterMatchesLocked(HWND filter, HWND window) {
    if (filter == nullptr) return true;
    if (filter == reinterpret_cast<HWND>(-1)) return window == nullptr;
    return window == filter || IsChildLocked(filter, window);
}

HWND PaintWindowLocked(const ThreadQueue& queue, HWND filter) {
    for (const auto& entry : TheState().windows) {
        const Window& w = *entry.second;
        if (w.queue.get() == &queue && w.hasUpdate && ShownLocked(w) &&
            FilterMatchesLocked(filter, w.handle))
            return w.handle;
    }
    return nullptr;
}

void InvalidateLocked(Window& w, const RECT* rect, bool erase) {
    if (!ShownLocked(w)) return;
    const RECT client{0, 0, w.Width(), w.Height()};
    RECT r = client;
    if (rect != nullptr && !IntersectRect(&r, rect, &client)) return;
    if (w.hasUpdate)
        UnionRect(&w.update, &w.update, &r);
    else
        w.update = r;
    w.hasUpdate = true;
    w.eraseUpdate = w.eraseUpdate || erase;
    w.queue->wake.notify_all();
}

}  // namespace port::user

using namespace port::user;

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    Lock hold(TheState().lock);
    if (window == nullptr) {
        // No window: the whole desktop, every window in it.
        for (auto& entry : TheState().windows) InvalidateLocked(*entry.second, nullptr, erase);
        return TRUE;
    }
    Window* w = FindLocked(window);
    if (w == nullptr) return FALSE;
    InvalidateLocked(*w, rect, erase != FALSE);
    return TRUE;
}

// The update region is kept as one rectangle: validating a part of it takes
// effect when the part covers it, or a whole band along one of its sides.
BOOL ValidateRect(HWND window, const RECT* rect) {
    Lock hold(TheState().lock);
    Window* w = FindLocked(window);
    if (w == nullptr) return FALSE;
    RECT& u = w->update;
    if (rect == nullptr || (rect->left <= u.left && rect->right >= u.right && rect->top <= u.top &&
                            rect->bottom >= u.bottom)) {
        w->hasUpdate = w->eraseUpdate = false;
        u = {};
    } else if (rect->left <= u.left && rect->right >= u.right) {
        if (rect->top <= u.top && rect->bottom > u.top) u.top = rect->bottom;
        if (rect->bottom >= u.bottom && rect->top < u.bottom) u.bottom = rect->top;
    } else if (rect->top <= u.top && rect->bottom >= u.bottom) {
        if (rect->left <= u.left && rect->right > u.left) u.left = rect->right;
        if (rect->right >= u.right && rect->left < u.right) u.right = rect->left;
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL) {
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    if (w == nullptr) return FALSE;
    if (rect != nullptr) *rect = w->hasUpdate ? w->update : RECT{};
    return w->hasUpdate ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
    bool needsPaint;
    {
        Lock hold(TheState().lock);
        const Window* w = FindLocked(window);
        if (w == nullptr) return FALSE;
        needsPaint = w->hasUpdate;
    }
    if (needsPaint) SendToWindow(window, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
    RECT box;
    if (region != nullptr && GetRgnBox(region, &box) != RGN_ERROR) rect = &box;
    if (flags & RDW_INVALIDATE) {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        if (w == nullptr) return FALSE;
        InvalidateLocked(*w, rect, (flags & RDW_ERASE) && !(flags & RDW_NOERASE));
    }
    if ((flags & RDW_VALIDATE) && !ValidateRect(window, rect)) return FALSE;
    // Painting now: the window procedure has run WM_PAINT when this returns.
    if (flags & RDW_UPDATENOW) return UpdateWindow(window);
    return IsWindow(window);
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    if (paint == nullptr) return nullptr;
    bool erase;
    RECT area{};
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        if (w == nullptr) return nullptr;
        if (w->hasUpdate) area = w->update;
        erase = w->eraseUpdate;
        w->hasUpdate = w->eraseUpdate = false;
        w->update = {};
    }
    // Drawing stays inside what needed painting; with nothing to paint (a
    // WM_PAINT posted by hand), nothing is drawn.
    HDC dc = WindowDc(window, &area);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = area;
    if (erase && dc != nullptr)
        paint->fErase =
            SendToWindow(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint == nullptr) return FALSE;
    ReleaseAndTell(window, paint->hdc);
    return TRUE;
}

HDC GetDC(HWND window) {
    if (window == nullptr) return port::gdi::CreateScreenDc();
    return WindowDc(window, nullptr);
}

int ReleaseDC(HWND window, HDC dc) {
    return ReleaseAndTell(window, dc) ? 1 : 0;
}
