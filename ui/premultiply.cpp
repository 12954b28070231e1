// Premultiplying pictures for AC_SRC_ALPHA blending: loops over whole rows of
// words, written so the vectoriser turns them into packed arithmetic.
#include "ui/png_resource.h"

#include <algorithm>
#include <cstdint>

namespace {

inline std::uint32_t Channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

// Truncating: channel * alpha / 255 rounded down. The division is exact for
// every product of two bytes: (x + 1 + (x >> 8)) >> 8 == x / 255.
inline std::uint32_t Div255Down(std::uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}
// Rounding: (x + 127) / 255 for every product of two bytes.
inline std::uint32_t Div255Round(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

template <std::uint32_t (*Divide)(std::uint32_t)>
void PremultiplyRow(std::uint32_t* row, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t p = row[i], a = p >> 24;
        row[i] = (a << 24) | (Divide(Channel(p, 16) * a) << 16) | (Divide(Channel(p, 8) * a) << 8) |
                 Divide(Channel(p, 0) * a);
    }
}

}  // namespace

bool PremultiplyAlpha(CDibImage* image, RECT clearRect) {
    if (image == nullptr || image->IsNull() || !image->HasAlphaChannel()) return false;
    const int width = image->GetWidth(), height = image->GetHeight();
    // The cleared pixels become fully transparent black, which premultiplying keeps.
    const int left = std::max<int>(clearRect.left, 0),
              right = std::min<int>(clearRect.right, width);
    const int top = std::max<int>(clearRect.top, 0),
              bottom = std::min<int>(clearRect.bottom, height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = image->GetPixels() + static_cast<std::size_t>(y) * width;
        if (y >= top && y < bottom && left < right) std::fill(row + left, row + right, 0u);
        PremultiplyRow<Div255Down>(row, width);
    }
    return true;
}

bool PremultiplyAlphaRounded(CDibImage* image) {
    if (image == nullptr || image->IsNull() || !image->HasAlphaChannel()) return false;
    PremultiplyRow<Div255Round>(image->GetPixels(), image->GetWidth() * image->GetHeight());
    return true;
}
