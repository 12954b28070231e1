// Which source pixel a stretching blit shows in each destination pixel. Growing,
// destination pixel i shows the source pixel under its centre, rounded down;
// shrinking, it shows the last source pixel whose centre falls in it. Every blit
// that stretches (StretchBlt, AlphaBlend, TransparentBlt) uses this one rule.
#pragma once

#include <cstdint>

namespace port::gdi {

inline int StretchSource(int i, int sourceLength, int destinationLength) {
    const std::int64_t n = sourceLength, m = destinationLength;
    if (m >= n) return static_cast<int>((2 * i * n + n - 1) / (2 * m));
    return static_cast<int>((2 * n * (i + 1) - m) / (2 * m));
}

}  // namespace port::gdi
