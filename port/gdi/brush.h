// Brushes: solid colours, or hollow (paints nothing).
#pragma once

#include <port/wintypes.h>

#include <cstdint>

#include "gdi/objects.h"

namespace port::gdi {

struct Brush : Object {
    static constexpr ObjectKind kKind = ObjectKind::Brush;
    Brush(COLORREF c, bool isHollow) : Object(kKind), color(c), hollow(isHollow) {}
    const COLORREF color;
    const bool hollow;

    int Describe(int size, void* buffer) override;
};

// The colour a brush handle paints with, also for the "system colour index + 1"
// values that FillRect and window classes accept; false for hollow or unknown.
bool BrushColor(HBRUSH brush, COLORREF* color);

// Surface pixel (B, G, R in memory, alpha byte 0 as GDI writes it) of a colour.
inline std::uint32_t PixelOf(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

}  // namespace port::gdi
