/*
 * Stretching starts by cutting the destination rectangle to the clip and the surface. It then
 * trims columns whose source pixel lies outside the source and maps each remaining column to its
 * source column once. Rows are walked top to bottom: each finds its source row, gathers or copies
 * it into a staging row when needed, and passes a contiguous run to ApplyRow, which picks the row
 * routine by operation kind.
 */
#include "gdi/stretch_pixels.h"

#include "gdi/pixel_rows.h"
#include "gdi/stretch_map.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace port::gdi {

namespace {

void ApplyRow(std::uint32_t* dst, const std::uint32_t* src, int count, const RowOperation& op) {
    switch (op.kind) {
        case RowOperation::kCopy:
            std::memmove(dst, src, sizeof(std::uint32_t) * count);
            break;
        case RowOperation::kBlendPerPixel:
            BlendRowPerPixel(dst, src, count, op.constantAlpha);
            break;
        case RowOperation::kBlendConstant:
            BlendRowConstant(dst, src, count, op.constantAlpha);
            break;
        case RowOperation::kKeyed:
            KeyRow(dst, src, count, op.keyRgb);
            break;
    }
}

}  // namespace

void StretchPixels(const PixelView& destination, const RECT& clip, const RECT& destinationRect,
                   const PixelView& source, const RECT& sourceRect, const RowOperation& operation) {
    const int dw = destinationRect.right - destinationRect.left;
    const int dh = destinationRect.bottom - destinationRect.top;
    const int sw = sourceRect.right - sourceRect.left;
    const int sh = sourceRect.bottom - sourceRect.top;
    // Any empty rectangle or view ends the call before anything is allocated.
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0 || destination.Empty() || source.Empty()) return;
    // Including 0 and the surface size keeps every written row and column inside the destination,
    // whatever the clip says.
    const int top = std::max({destinationRect.top, clip.top, 0});
    const int bottom = std::min({destinationRect.bottom, clip.bottom, destination.height});
    int left = std::max({destinationRect.left, clip.left, 0});
    int right = std::min({destinationRect.right, clip.right, destination.width});
    // Columns map monotonically, so those with a source pixel form one run.
    auto sourceX = [&](int x) {
        return sourceRect.left + StretchSource(x - destinationRect.left, sw, dw);
    };
    while (left < right && sourceX(left) < 0) ++left;
    while (left < right && sourceX(right - 1) >= source.width) --right;
    if (top >= bottom || left >= right) return;

    const int count = right - left;
    // Holds the source column for each destination column. For example, sw = 2 and dw = 4 map to
    // 0, 0, 1, 1.
    std::vector<int> columns(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) columns[i] = sourceX(left + i);
    // With equal widths StretchSource(i, n, n) is i, so the source columns run consecutively and a
    // row can be read in place from row + columns[0].
    const bool straight = sw == dw;
    // A blit within one surface reads through a copy, so it sees no pixel it wrote.
    const bool sameSurface = source.top == destination.top;
    std::vector<std::uint32_t> staged(static_cast<size_t>(count));
    // Growing repeats source rows: a repeated row is gathered once, and a
    // repeated copy is the destination row just written.
    int lastSourceRow = -1;
    std::uint32_t* lastWritten = nullptr;
    for (int y = top; y < bottom; ++y) {
        const int sy = sourceRect.top + StretchSource(y - destinationRect.top, sh, dh);
        // A destination row whose source row falls outside the source is left untouched.
        if (sy < 0 || sy >= source.height) continue;
        std::uint32_t* to = destination.Row(y) + left;
        // Only a copy can reuse the destination row it just wrote. A blend's result depends on the
        // pixels already under it, so it must run again.
        if (sy == lastSourceRow && operation.kind == RowOperation::kCopy &&
            lastWritten != nullptr) {
            std::memcpy(to, lastWritten, sizeof(std::uint32_t) * count);
            lastWritten = to;
            continue;
        }
        const std::uint32_t* row = source.Row(sy);
        const std::uint32_t* from = row + columns[0];
        if (!straight) {
            // On a repeated source row, staged still holds the pixels gathered for the previous
            // row, so the gathering is skipped.
            if (sy != lastSourceRow)
                for (int i = 0; i < count; ++i) staged[i] = row[columns[i]];
            from = staged.data();
        } else if (sameSurface) {
            std::memcpy(staged.data(), from, sizeof(std::uint32_t) * count);
            from = staged.data();
        }
        ApplyRow(to, from, count, operation);
        // These two values drive the reuse checks for the next row.
        lastSourceRow = sy;
        lastWritten = to;
    }
}

}  // namespace port::gdi
