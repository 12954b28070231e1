#include "gdi/pixel_rows.h"

namespace port::gdi {

namespace {

// Exact round(x / 255) for x up to 255 * 255 + 127, in shifts: no division.
inline std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline std::uint32_t Channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

inline std::uint32_t Clamp(std::uint32_t v) {
    return v > 255 ? 255 : v;
}

}  // namespace

void BlendRowPerPixel(std::uint32_t* dst, const std::uint32_t* src, int count,
                      std::uint8_t constantAlpha) {
    const std::uint32_t k = constantAlpha;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = src[i], d = dst[i];
        const std::uint32_t a = Div255(Channel(s, 24) * k);
        const std::uint32_t keep = 255 - a;
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t c =
                Div255(Channel(s, shift) * k) + Div255(Channel(d, shift) * keep);
            out |= Clamp(c) << shift;
        }
        dst[i] = out;
    }
}

void BlendRowConstant(std::uint32_t* dst, const std::uint32_t* src, int count,
                      std::uint8_t constantAlpha) {
    const std::uint32_t k = constantAlpha, keep = 255 - k;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = src[i], d = dst[i];
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= Div255(Channel(s, shift) * k + Channel(d, shift) * keep) << shift;
        dst[i] = out;
    }
}

void KeyRow(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t keyRgb) {
    for (int i = 0; i < count; ++i) dst[i] = (src[i] & 0x00FFFFFFu) == keyRgb ? dst[i] : src[i];
}

}  // namespace port::gdi
