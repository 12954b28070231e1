/*
 * Finds which window shows a given screen point. A window counts only where it is visible, not
 * minimised, inside its rectangle, inside its window region if it has one, and, for a layered
 * window, where its pixel is not fully transparent. WindowsAtLocked collects every such top-level
 * window in zOrder order; WindowFromPoint takes the first of them and descends into its visible
 * children.
 */
#include <port/user.h>

#include "gdi/region.h"
#include "user/hit_test.h"
#include "user/layered.h"
#include "user/own_calls.h"

namespace port::user {

namespace {

bool ShowsPixelLocked(const Window& w, POINT screen) {
    if (!w.Visible() || w.minimized || !PtInRect(&w.rect, screen)) return false;
    const int x = screen.x - w.rect.left;
    const int y = screen.y - w.rect.top;
    if (const auto* region = port::gdi::Find<port::gdi::Region>(w.region))
        if (!region->Contains(x, y)) return false;
    if (!w.layered.layered) return true;
    // Points beyond the surface behind a layered window count as transparent.
    if (x >= w.surface->width || y >= w.surface->height) return false;
    // Only the top byte of ScreenPixel's result is tested; when it is zero, the point passes
    // through to the windows below.
    return (ScreenPixel(w.layered, w.surface->Row(y)[x]) >> 24) != 0;
}

}  // namespace

std::vector<HWND> WindowsAtLocked(POINT screen) {
    std::vector<HWND> found;
    for (HWND h : TheState().zOrder)
        if (ShowsPixelLocked(*FindLocked(h), screen)) found.push_back(h);
    return found;
}

HWND DeepestChildLocked(HWND top, POINT screen) {
    for (const Window* w = FindLocked(top); w != nullptr;) {
        const Window* next = nullptr;
        // The first visible child whose screen rectangle contains the point wins, in the order of
        // the children list. Children are not tested against a region or layering. The descent
        // returns the first window that has no such child.
        for (HWND c : w->children) {
            const Window* child = FindLocked(c);
            RECT r = ScreenRectLocked(*child);
            if (child->Visible() && PtInRect(&r, screen)) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return w->handle;
        w = next;
    }
    // Reached only when top is not a window, which gives null.
    return nullptr;
}

}  // namespace port::user

HWND WindowFromPoint(POINT point) {
    using namespace port::user;
    Lock hold(TheState().lock);
    const std::vector<HWND> found = WindowsAtLocked(point);
    return found.empty() ? nullptr : DeepestChildLocked(found.front(), point);
}
