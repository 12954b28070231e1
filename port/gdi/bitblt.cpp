#include <port/gdi.h>

#include "gdi/dc_target.h"

#include <algorithm>
#include <cstring>
#include <vector>

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    port::gdi::DcTarget d, s;
    if (rop != SRCCOPY || !port::gdi::GetDcTarget(dest, &d) || !port::gdi::GetDcTarget(source, &s))
        return FALSE;
    if (width <= 0 || height <= 0) return TRUE;
    // Both rectangles in pixels; whatever falls outside either side is left out
    // of both, so the pixels that remain keep their pairing.
    RECT to{x + d.origin.x, y + d.origin.y, x + d.origin.x + width, y + d.origin.y + height};
    const int dx = sourceX + s.origin.x - to.left;
    const int dy = sourceY + s.origin.y - to.top;
    RECT from{to.left + dx, to.top + dy, to.right + dx, to.bottom + dy};
    if (!port::gdi::ClipToTarget(s, &from)) return TRUE;
    to = {from.left - dx, from.top - dy, from.right - dx, from.bottom - dy};
    if (!port::gdi::ClipToTarget(d, &to)) return TRUE;
    const int w = to.right - to.left;
    // Rows are staged so a blit within one surface reads nothing it has written.
    std::vector<std::uint32_t> rows(static_cast<size_t>(w) * (to.bottom - to.top));
    for (int row = to.top; row < to.bottom; ++row)
        std::memcpy(&rows[static_cast<size_t>(row - to.top) * w],
                    s.pixels.Row(row + dy) + to.left + dx, sizeof(std::uint32_t) * w);
    for (int row = to.top; row < to.bottom; ++row)
        std::memcpy(d.pixels.Row(row) + to.left, &rows[static_cast<size_t>(row - to.top) * w],
                    sizeof(std::uint32_t) * w);
    return TRUE;
}
