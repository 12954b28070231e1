// The per-row pixel arithmetic of the blending and keyed blits, on contiguous
// rows of B, G, R, A words that never overlap. Written as plain loops for the
// vectoriser.
#pragma once

#include <cstdint>

namespace port::gdi {

// AC_SRC_OVER with per-pixel alpha on premultiplied source pixels: the source
// is first scaled by the constant alpha, then
//   dst = src + dst * (255 - src alpha) / 255
// on all four channels, each product rounded to nearest; sums past 255 (a
// source that was not premultiplied) stay at 255.
void BlendRowPerPixel(std::uint32_t* dst, const std::uint32_t* src, int count,
                      std::uint8_t constantAlpha);
// AC_SRC_OVER with the constant alpha only, rounded once:
//   dst = (src * alpha + dst * (255 - alpha)) / 255
void BlendRowConstant(std::uint32_t* dst, const std::uint32_t* src, int count,
                      std::uint8_t constantAlpha);
// Copies every source pixel whose colour (alpha aside) is not `keyRgb`
// (0x00RRGGBB as stored in a pixel).
void KeyRow(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t keyRgb);

}  // namespace port::gdi
