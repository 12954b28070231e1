#include "gdi/pixel_rows.h"

namespace port::gdi {

namespace {

// Two channels of a pixel travel together in one word, in the fields 0x00FF00FF
// (blue and red) and, shifted down by 8, green and alpha: a product of a field
// with a byte stays below 65536, so both fields are worked on by one multiply.
constexpr std::uint32_t kFields = 0x00FF00FFu;

// round(field / 255) for each field holding a product of two bytes: exact,
// with shifts only.
inline std::uint32_t Div255Fields(std::uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & kFields)) >> 8) & kFields;
}

// Each field of `sum` at most 510: fields past 255 become 255.
inline std::uint32_t SaturateFields(std::uint32_t sum) {
    return (sum | (((sum >> 8) & 0x00010001u) * 0xFF)) & kFields;
}

inline std::uint32_t ScaleRound(std::uint32_t pixel, std::uint32_t k) {
    return Div255Fields((pixel & kFields) * k) | (Div255Fields(((pixel >> 8) & kFields) * k) << 8);
}

// src + dst * (255 - src alpha) on premultiplied pixels, fields saturated.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t keep = 255 - (s >> 24);
    const std::uint32_t low = (s & kFields) + Div255Fields((d & kFields) * keep);
    const std::uint32_t high = ((s >> 8) & kFields) + Div255Fields(((d >> 8) & kFields) * keep);
    return SaturateFields(low) | (SaturateFields(high) << 8);
}

}  // namespace

// The rows run over whole screens: also built for AVX2, chosen at load time. The
// loader runs that choice before ThreadSanitizer's runtime is up, which it cannot
// survive: the thread-checking build keeps the one plain version.
#if defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define TH_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TH_VECTOR_CLONES
#endif

TH_VECTOR_CLONES void BlendRowPerPixel(std::uint32_t* __restrict dst,
                                       const std::uint32_t* __restrict src, int count,
                                       std::uint8_t constantAlpha) {
    // The whole-picture case, by far the most common, skips the scaling.
    if (constantAlpha == 255) {
        for (int i = 0; i < count; ++i) dst[i] = Over(src[i], dst[i]);
        return;
    }
    for (int i = 0; i < count; ++i) dst[i] = Over(ScaleRound(src[i], constantAlpha), dst[i]);
}

TH_VECTOR_CLONES void BlendRowConstant(std::uint32_t* __restrict dst,
                                       const std::uint32_t* __restrict src, int count,
                                       std::uint8_t constantAlpha) {
    const std::uint32_t k = constantAlpha, keep = 255 - k;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = src[i], d = dst[i];
        const std::uint32_t low = Div255Fields((s & kFields) * k + (d & kFields) * keep);
        const std::uint32_t high =
            Div255Fields(((s >> 8) & kFields) * k + ((d >> 8) & kFields) * keep);
        dst[i] = low | (high << 8);
    }
}

TH_VECTOR_CLONES void KeyRow(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src,
                             int count, std::uint32_t keyRgb) {
    for (int i = 0; i < count; ++i) dst[i] = (src[i] & 0x00FFFFFFu) == keyRgb ? dst[i] : src[i];
}

}  // namespace port::gdi
