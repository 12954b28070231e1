// Pixels shared by bitmaps, window surfaces and the display drivers: 32 bits per
// pixel, rows top-down, bytes B, G, R, A in memory (a Windows top-down DIB).
#pragma once

#include <cstdint>
#include <vector>

namespace port {

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, row after row

    Surface() = default;
    Surface(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}

    std::uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
};

}  // namespace port
