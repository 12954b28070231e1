/*
 * Implements the layered-window calls by writing the window's layered record under the state lock;
 * ScreenPixel later reads that record to turn stored pixels into screen pixels.
 * UpdateLayeredWindow copies a picture from a DC into the window's surface and records per-picture
 * blend settings. SetLayeredWindowAttributes records a colour key and constant alpha and has the
 * application repaint the surface. The record's updated flag says which of the two modes is in
 * force, and UpdateLayeredWindow refuses a window that SetLayeredWindowAttributes gave nonzero
 * flags. The driver is told of each change only after the lock is released.
 */
#include <port/user.h>

#include "driver/display_driver.h"
#include "gdi/brush.h"
#include "gdi/dc_target.h"
#include "user/layered.h"
#include "user/paint.h"
#include "user/window.h"

namespace port::user {

namespace {

// Copies the source DC's pixels into the window's surface; false when the
// source does not cover the window.
bool CopyPicture(Surface& surface, HDC source, POINT from) {
    port::gdi::DcTarget t;
    if (!port::gdi::GetDcTarget(source, &t)) return false;
    // The target's origin shifts the source point into buffer coordinates; e.g. from (10,5) with
    // origin (2,3) the copy starts at column 12, row 8.
    const int left = from.x + t.origin.x;
    const int top = from.y + t.origin.y;
    // The whole window-sized block must lie inside the source pixels, with no clipping; a 100 x 50
    // window needs left + 100 <= width and top + 50 <= height.
    if (left < 0 || top < 0 || left + surface.width > t.pixels.width ||
        top + surface.height > t.pixels.height)
        return false;
    for (int y = 0; y < surface.height; ++y) {
        const std::uint32_t* row = t.pixels.Row(top + y) + left;
        std::copy(row, row + surface.width, surface.Row(y));
    }
    return true;
}

}  // namespace
}  // namespace port::user

using namespace port::user;

// Checks run under a first lock, SetWindowPos runs without it, and a second lock finds the window
// again, since it may be gone by then.
BOOL UpdateLayeredWindow(HWND window, HDC, POINT* position, SIZE* size, HDC sourceDc,
                         POINT* sourcePosition, COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        // Once SetLayeredWindowAttributes has set a window up, it keeps that way
        // until its layered style is turned off and on again.
        const bool valid = w != nullptr && w->layered.layered &&
                           (w->layered.updated || w->layered.flags == 0) &&
                           !((flags & ULW_ALPHA) && blend == nullptr) &&
                           !(size != nullptr && (size->cx <= 0 || size->cy <= 0));
        if (!valid) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    // Only the given parts are applied: a missing position adds SWP_NOMOVE and a missing size adds
    // SWP_NOSIZE.
    if (position != nullptr || size != nullptr)
        SetWindowPos(window, nullptr, position ? position->x : 0, position ? position->y : 0,
                     size ? size->cx : 0, size ? size->cy : 0,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | (position ? 0 : SWP_NOMOVE) |
                         (size ? 0 : SWP_NOSIZE));
    RECT whole{};
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        if (w == nullptr) return FALSE;
        // Read after SetWindowPos, so the changed area has the new size.
        whole = {0, 0, w->Width(), w->Height()};
        // With no source DC the current surface is kept and only the blend settings change.
        if (sourceDc != nullptr &&
            !CopyPicture(*w->surface, sourceDc, sourcePosition ? *sourcePosition : POINT{})) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        w->layered.updated = true;
        w->layered.flags = flags;
        w->layered.key = key;
        // Without ULW_ALPHA the constant alpha is 255, which Fade leaves unchanged; per-pixel
        // alpha also needs AC_SRC_ALPHA in the blend format.
        w->layered.alpha = (flags & ULW_ALPHA) ? blend->SourceConstantAlpha : 255;
        w->layered.perPixelAlpha = (flags & ULW_ALPHA) && (blend->AlphaFormat & AC_SRC_ALPHA);
        w->hasUpdate = false;  // the picture is the window's look; nothing to paint
    }
    // Sent outside the lock, with the whole window as the changed area.
    port::driver::Driver().SurfaceChanged(window, whole);
    return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        if (w == nullptr || !w->layered.layered) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // Clearing updated puts the window into attribute mode, so ScreenPixel reads the LWA
        // flags, and only LWA_COLORKEY and LWA_ALPHA are kept.
        w->layered.updated = false;
        w->layered.perPixelAlpha = false;
        w->layered.flags = flags & (LWA_COLORKEY | LWA_ALPHA);
        w->layered.key = key;
        w->layered.alpha = alpha;
        // The surface is not replaced here, so the window is invalidated for the application to
        // paint it.
        InvalidateLocked(*w, nullptr, true);
    }
    port::driver::Driver().WindowChanged(window);
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND window, COLORREF* key, BYTE* alpha, DWORD* flags) {
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    // Fails for a window in picture mode, whose key and alpha came from UpdateLayeredWindow.
    if (w == nullptr || !w->layered.layered || w->layered.updated) return FALSE;
    if (key != nullptr) *key = w->layered.key;
    if (alpha != nullptr) *alpha = w->layered.alpha;
    if (flags != nullptr) *flags = w->layered.flags;
    return TRUE;
}
