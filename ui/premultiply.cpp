// Premultiplying pictures for AC_SRC_ALPHA blending: loops over whole rows of
// words, written so the vectoriser turns them into packed arithmetic
// (vector_clones.h).
#include "ui/png_resource.h"
#include "ui/vector_clones.h"

#include <algorithm>
#include <cstdint>

namespace {

// Blue and red travel together in one word (fields 0x00FF00FF): each field
// times a byte stays below 65536, so one multiply serves both.
constexpr std::uint32_t kFields = 0x00FF00FFu;

// field * alpha / 255 rounded down, exact for products of two bytes:
// (x + 1 + (x >> 8)) >> 8 == x / 255.
inline std::uint32_t Div255Down(std::uint32_t x) {
    return ((x + 0x00010001u + ((x >> 8) & kFields)) >> 8) & kFields;
}
// (field * alpha + 127) / 255, exact for products of two bytes.
inline std::uint32_t Div255Round(std::uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & kFields)) >> 8) & kFields;
}

// Inlined into each build of the row functions, so that each is vectorised for
// its own instruction set.
template <std::uint32_t (*Divide)(std::uint32_t)>
__attribute__((always_inline)) inline void PremultiplyRow(std::uint32_t* row, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t p = row[i], a = p >> 24;
        row[i] = (a << 24) | (Divide(((p >> 8) & 0xFF) * a) << 8) | Divide((p & kFields) * a);
    }
}

#ifdef TH_AVX2
TH_AVX2 void PremultiplyRowDownAvx2(std::uint32_t* row, int count) {
    PremultiplyRow<Div255Down>(row, count);
}

TH_AVX2 void PremultiplyRowRoundAvx2(std::uint32_t* row, int count) {
    PremultiplyRow<Div255Round>(row, count);
}
#endif

void PremultiplyRowDown(std::uint32_t* row, int count) {
#ifdef TH_AVX2
    if (HasAvx2()) return PremultiplyRowDownAvx2(row, count);
#endif
    PremultiplyRow<Div255Down>(row, count);
}

void PremultiplyRowRound(std::uint32_t* row, int count) {
#ifdef TH_AVX2
    if (HasAvx2()) return PremultiplyRowRoundAvx2(row, count);
#endif
    PremultiplyRow<Div255Round>(row, count);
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
        PremultiplyRowDown(row, width);
    }
    return true;
}

bool PremultiplyAlphaRounded(CDibImage* image) {
    if (image == nullptr || image->IsNull() || !image->HasAlphaChannel()) return false;
    PremultiplyRowRound(image->GetPixels(), image->GetWidth() * image->GetHeight());
    return true;
}
