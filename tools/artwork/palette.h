// Median-cut reduction of an opaque picture to at most 256 colours, for the
// resources the client must receive as palette PNGs.
#pragma once

#include <cstdint>
#include <vector>

struct Palette {
    std::vector<std::uint32_t> colours;  // 0xRRGGBB
    std::vector<std::uint8_t> indices;   // one per pixel
};

Palette ReduceToPalette(const std::vector<std::uint32_t>& rgb);
