/*
 * Writes a Surface through libpng's simplified png_image interface. It returns false for an empty
 * surface or when libpng fails.
 */
#include "driver/headless/desktop_pictures.h"

#include "gdi/surface.h"

#include <png.h>

#include <cstring>

namespace port::driver {

bool SavePng(const Surface& pixels, const std::string& path) {
    if (pixels.width <= 0 || pixels.height <= 0) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_BGRA;  // the byte order of our pixels in memory
    // The row stride is width * 4 bytes, with the rows packed together, and no colormap is passed.
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, pixels.pixels.data(),
                                            pixels.width * 4, nullptr) != 0;
    // This frees libpng's own state whether the write succeeded or not.
    png_image_free(&image);
    return ok;
}

}  // namespace port::driver
