// Pixels shared by bitmaps, window surfaces and the display drivers: 32 bits per
// pixel, rows top-down, bytes B, G, R, A in memory (a Windows top-down DIB).
#pragma once

#include "pixel_memory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace port {

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t, PixelAllocator<std::uint32_t>>
        pixels;  // width * height, row after row

    Surface() = default;
    Surface(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}

    std::uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
};

// Rows of pixels as drawing sees them, top row first, whatever order memory holds
// them in: a bottom-up DIB section keeps its top row last, so its view starts at
// the last row and steps backwards.
struct PixelView {
    std::uint32_t* top = nullptr;  // first pixel of the top row
    std::ptrdiff_t stride = 0;     // pixels from one row to the next one down
    int width = 0;
    int height = 0;

    static PixelView Of(Surface& s) { return {s.pixels.data(), s.width, s.width, s.height}; }
    std::uint32_t* Row(int y) const { return top + stride * y; }
    bool Empty() const { return top == nullptr || width <= 0 || height <= 0; }
};

}  // namespace port
