/*
 * Turns cairo ARGB32 surfaces into PNG, 24-bit BMP and ICO files. Each writer first flushes its
 * surface and then reads pixels through PixelAt, which gives straight, non-premultiplied colour.
 * WritePng builds its rows in memory and hands them to libpng; for palette pictures it swaps each
 * row for the indices from ReduceToPalette. The BMP and ICO bytes are assembled by hand with PutLe
 * and PutInfoHeader and saved with WriteFile. Every failure is raised as std::runtime_error.
 */
#include "image_writers.h"

#include "palette.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace {

// Cairo keeps premultiplied 0xAARRGGBB words; files want straight colour.
struct Pixel {
    std::uint8_t r, g, b, a;
};

// The row is found through the stride, because cairo may pad rows. The word's bytes are then split
// as alpha (top), red, green, blue. Un-premultiplying rounds to nearest, for example a = 128 and
// stored r = 64 gives (16320 + 64) / 128 = 128. Alpha 0 and 255 are left as they are.
Pixel PixelAt(cairo_surface_t* surface, int x, int y) {
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
    Pixel p{std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), std::uint8_t(v >> 24)};
    if (p.a != 0 && p.a != 255) {
        p.r = std::uint8_t((p.r * 255 + p.a / 2) / p.a);
        p.g = std::uint8_t((p.g * 255 + p.a / 2) / p.a);
        p.b = std::uint8_t((p.b * 255 + p.a / 2) / p.a);
    }
    return p;
}

// As a unique_ptr deleter, this closes the file on every exit, including the throw from the libpng
// error branch.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Writes the low byte first (little-endian): 40 as 4 bytes becomes 28 00 00 00 in hex.
void PutLe(std::string* out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out->push_back(char((value >> (8 * i)) & 0xFF));
}

// BITMAPINFOHEADER of an uncompressed bottom-up DIB.
void PutInfoHeader(std::string* out, int width, int height, int bits, std::uint32_t imageSize) {
    // Header size 40, one plane, compression 0 (uncompressed), 2835 pixels per metre (about 72
    // dpi) on both axes, and no palette counts.
    PutLe(out, 40, 4);
    PutLe(out, std::uint32_t(width), 4);
    PutLe(out, std::uint32_t(height), 4);
    PutLe(out, 1, 2);
    PutLe(out, std::uint32_t(bits), 2);
    PutLe(out, 0, 4);
    PutLe(out, imageSize, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // The stream state reflects both a failed open and a failed write, so this one check covers
    // both.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WritePng(cairo_surface_t* surface, PngKind kind, const std::string& path) {
    // Pending drawing must reach the surface's memory before its data is read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    // rgb collects every pixel as 0xRRGGBB, in row order, for ReduceToPalette.
    std::vector<std::uint32_t> rgb;
    std::vector<std::vector<png_byte>> rows(h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Pixel p = PixelAt(surface, x, y);
            // This check runs before the file is opened, so a rejected picture leaves no partial
            // file behind.
            if (kind != PngKind::kRgba && p.a != 255)
                throw std::runtime_error(path + ": an opaque picture has a transparent pixel");
            rgb.push_back((std::uint32_t(p.r) << 16) | (std::uint32_t(p.g) << 8) | p.b);
            rows[y].insert(rows[y].end(), {p.r, p.g, p.b});
            if (kind == PngKind::kRgba) rows[y].push_back(p.a);
        }
    }
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any error in the calls below. The structs are freed, and the
    // unique_ptr closes the file when the exception leaves.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed on " + path);
    }
    png_init_io(png, file.get());
    // Level 9 is zlib's strongest compression.
    png_set_compression_level(png, 9);
    const int colourType = kind == PngKind::kRgba  ? PNG_COLOR_TYPE_RGBA
                           : kind == PngKind::kRgb ? PNG_COLOR_TYPE_RGB
                                                   : PNG_COLOR_TYPE_PALETTE;
    png_set_IHDR(png, info, w, h, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> entries;
    if (kind == PngKind::kPalette) {
        const Palette palette = ReduceToPalette(rgb);
        for (std::uint32_t c : palette.colours)
            entries.push_back({png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
        png_set_PLTE(png, info, entries.data(), int(entries.size()));
        // Each row's RGB bytes are replaced by its w palette indices, taken from the same
        // row-major order rgb was filled in. With w = 43, row 2 takes indices 86 to 128.
        for (int y = 0; y < h; ++y)
            rows[y].assign(palette.indices.begin() + y * w, palette.indices.begin() + (y + 1) * w);
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    // libpng keeps only these pointers, so rows and pointers must stay alive until png_write_png
    // returns; both live until the end of the function.
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
}

void WriteBmp24(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    // BMP rows are padded to a multiple of 4 bytes: width 29 gives 87 bytes, rounded up to 90.
    const int stride = (w * 3 + 3) & ~3;
    std::string pixels;
    // Rows are written from the bottom up, to match the positive height in the header.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Pixel p = PixelAt(surface, x, y);
            // Pixels are stored as blue, green, red; alpha is dropped.
            pixels.append({char(p.b), char(p.g), char(p.r)});
        }
        pixels.append(size_t(stride - w * 3), '\0');
    }
    std::string file = "BM";
    // File header: "BM", the total size (14-byte file header plus 40-byte info header plus
    // pixels), a reserved 0, and pixel data at offset 54.
    PutLe(&file, std::uint32_t(14 + 40 + pixels.size()), 4);
    PutLe(&file, 0, 4);
    PutLe(&file, 14 + 40, 4);
    PutInfoHeader(&file, w, h, 24, std::uint32_t(pixels.size()));
    WriteFile(path, file + pixels);
}

void WriteIco(const std::vector<cairo_surface_t*>& sizes, const std::string& path) {
    std::vector<std::string> images;
    for (cairo_surface_t* surface : sizes) {
        cairo_surface_flush(surface);
        const int w = cairo_image_surface_get_width(surface);
        const int h = cairo_image_surface_get_height(surface);
        // The AND mask holds 1 bit per pixel, with rows padded to 32 bits: width 16 needs 4 bytes
        // and width 48 needs 8.
        const int maskStride = ((w + 31) / 32) * 4;
        std::string colour, mask;
        for (int y = h - 1; y >= 0; --y) {
            std::string maskRow(size_t(maskStride), '\0');
            for (int x = 0; x < w; ++x) {
                const Pixel p = PixelAt(surface, x, y);
                colour.append({char(p.b), char(p.g), char(p.r), char(p.a)});
                // A bit is set only for fully transparent pixels, most significant bit first: x =
                // 10 sets 0x20 in byte 1.
                if (p.a == 0) maskRow[x / 8] = char(maskRow[x / 8] | (0x80 >> (x % 8)));
            }
            mask += maskRow;
        }
        std::string image;
        // In an icon, the DIB height counts the colour rows and the mask rows together, so it is
        // twice the picture's height.
        PutInfoHeader(&image, w, 2 * h, 32, std::uint32_t(colour.size() + mask.size()));
        images.push_back(image + colour + mask);
    }
    std::string file;
    // Icon directory: reserved 0, type 1 (icon), then the count of images.
    PutLe(&file, 0, 2);
    PutLe(&file, 1, 2);
    PutLe(&file, std::uint32_t(sizes.size()), 2);
    // The first image follows the 6-byte header and one 16-byte entry per image, so with 3 sizes
    // it starts at 54.
    std::uint32_t offset = 6 + 16 * std::uint32_t(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int w = cairo_image_surface_get_width(sizes[i]);
        // Both width and height are taken from w, with no palette and a reserved 0. Each image's
        // offset then advances by that image's size.
        file.append({char(w), char(w), 0, 0});
        PutLe(&file, 1, 2);
        PutLe(&file, 32, 2);
        PutLe(&file, std::uint32_t(images[i].size()), 4);
        PutLe(&file, offset, 4);
        offset += std::uint32_t(images[i].size());
    }
    for (const std::string& image : images) file += image;
    WriteFile(path, file);
}
