// How a window's stored pixel shows on the screen.
#pragma once

#include <port/display.h>
#include <port/user.h>

#include "gdi/brush.h"

#include <cstdint>

namespace port::user {

namespace layered_detail {

inline std::uint32_t Scale(std::uint32_t channel, std::uint32_t alpha) {
    return (channel * alpha + 127) / 255;
}

// Every channel, alpha included, times a constant alpha.
inline std::uint32_t Fade(std::uint32_t premultiplied, std::uint32_t alpha) {
    if (alpha == 255) return premultiplied;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= Scale((premultiplied >> shift) & 0xFF, alpha) << shift;
    return out;
}

inline bool IsKey(std::uint32_t stored, COLORREF key) {
    return (stored & 0x00FFFFFF) == port::gdi::PixelOf(key);
}

}  // namespace layered_detail

// The pixel premultiplied (B, G, R) with its coverage in A. Coverage 0 is
// invisible and lets the mouse through to the window below: key-colour pixels,
// pixels of alpha 0, and every pixel of a layered window that has been given
// neither a picture nor attributes yet.
// Inline: the display drivers call it for every pixel of a window they show.
inline std::uint32_t ScreenPixel(const port::driver::LayeredInfo& l, std::uint32_t stored) {
    using layered_detail::Fade;
    using layered_detail::IsKey;
    const std::uint32_t opaque = stored | 0xFF000000u;
    if (!l.layered) return opaque;
    if (l.updated) {
        if ((l.flags & ULW_COLORKEY) && IsKey(stored, l.key)) return 0;
        if (l.flags & ULW_OPAQUE) return opaque;
        if (!(l.flags & ULW_ALPHA)) return opaque;
        return Fade(l.perPixelAlpha ? stored : opaque, l.alpha);
    }
    if (l.flags == 0) return 0;
    if ((l.flags & LWA_COLORKEY) && IsKey(stored, l.key)) return 0;
    return (l.flags & LWA_ALPHA) ? Fade(opaque, l.alpha) : opaque;
}

}  // namespace port::user
