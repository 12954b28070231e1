/*
 * Fills a rectangle with a brush's colour: logical corners shifted by the DC's origin, clipped to
 * the target, each row written with one pixel value.
 */
#include <port/gdi.h>

#include "gdi/brush.h"
#include "gdi/dc_target.h"

#include <algorithm>

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    port::gdi::DcTarget t;
    COLORREF color;
    if (rect == nullptr || !port::gdi::GetDcTarget(dc, &t)) return 0;
    if (!port::gdi::BrushColor(brush, &color)) return 0;
    RECT r{rect->left + t.origin.x, rect->top + t.origin.y, rect->right + t.origin.x,
           rect->bottom + t.origin.y};
    // Fully clipped still returns 1; only a bad DC, rectangle or brush gives 0.
    if (!port::gdi::ClipToTarget(t, &r)) return 1;
    const std::uint32_t pixel = port::gdi::PixelOf(color);
    for (int y = r.top; y < r.bottom; ++y)
        std::fill(t.pixels.Row(y) + r.left, t.pixels.Row(y) + r.right, pixel);
    return 1;
}
