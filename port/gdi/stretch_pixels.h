// The one loop behind StretchBlt, AlphaBlend and TransparentBlt: maps each
// destination pixel to its source pixel (stretch_map.h) and hands whole rows
// to the pixel arithmetic (pixel_rows.h).
#pragma once

#include <port/wintypes.h>

#include "gdi/surface.h"

#include <cstdint>

namespace port::gdi {

struct RowOperation {
    enum Kind { kCopy, kBlendPerPixel, kBlendConstant, kKeyed } kind;
    std::uint8_t constantAlpha = 255;  // the blends
    std::uint32_t keyRgb = 0;          // kKeyed: 0x00RRGGBB as stored in a pixel
};

// Stretches `sourceRect` of `source` over `destinationRect` of `destination`,
// both in pixels, touching only pixels inside `clip`. Destination pixels whose
// source pixel lies outside the source are left alone. Empty or negative
// rectangles draw nothing.
void StretchPixels(const PixelView& destination, const RECT& clip, const RECT& destinationRect,
                   const PixelView& source, const RECT& sourceRect, const RowOperation& operation);

}  // namespace port::gdi
