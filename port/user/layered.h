// How a window's stored pixel shows on the screen.
#pragma once

#include <port/display.h>

#include <cstdint>

namespace port::user {

// The pixel premultiplied (B, G, R) with its coverage in A. Coverage 0 is
// invisible and lets the mouse through to the window below: key-colour pixels,
// pixels of alpha 0, and every pixel of a layered window that has been given
// neither a picture nor attributes yet.
std::uint32_t ScreenPixel(const port::driver::LayeredInfo& layered, std::uint32_t stored);

}  // namespace port::user
