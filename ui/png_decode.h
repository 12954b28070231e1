// PNG bytes to a picture, behind one function with one backend per platform:
// GDI+ on Windows, libpng elsewhere. Both give the same depths (8 for palette
// images, 24 for RGB and grey, 32 for anything with alpha) and the same
// unpremultiplied B, G, R, A pixels.
#pragma once

#include "ui/dib_image.h"

#include <cstddef>

// False, leaving `target` empty, for bytes that are not a complete, sound PNG or
// whose size is zero or beyond CDibImage's limits.
bool DecodePng(const void* data, std::size_t size, CDibImage* target);
