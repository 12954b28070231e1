// PNG decoding through libpng (builds without GDI+).
#include "ui/png_decode.h"

#include "ui/png_header.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace {

// Cursor over the caller's bytes; at only grows after Read has checked that the request fits in
// size - at, so it never passes size.
struct Reader {
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
};

// libpng's read callback: a request past the end raises png_error, which longjmps back to the
// setjmp in Decode, so Read may only run while Decode does.
void Read(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->at) png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->at, length);
    reader->at += length;
}

// libpng reports errors by longjmp; this frame owns nothing that needs unwinding
// (the row pointers live in the caller).
bool Decode(png_structp png, png_infop info, Reader* reader, CDibImage* target,
            std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, reader, Read);
    png_read_info(png, info);
    const int colourType = png_get_color_type(png, info);
    const bool alpha =
        (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    // bpp records the source kind for Create: alpha (an alpha channel or a tRNS chunk) gives 32, a
    // palette 8, anything else 24, yet the rows are still filled at 4 bytes a pixel.
    const int bpp = alpha ? 32 : colourType == PNG_COLOR_TYPE_PALETTE ? 8 : 24;
    // Everything becomes 8-bit B, G, R, A; pictures without alpha get a 0 byte.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // After the transforms each pixel should take 4 bytes: a 100-pixel row must be 400 bytes, and
    // any other size is refused before rows point into target.
    if (png_get_rowbytes(png, info) != 4 * width) return false;
    if (!target->Create(static_cast<int>(width), static_cast<int>(height), bpp)) return false;
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        (*rows)[y] = reinterpret_cast<png_bytep>(target->GetPixels() + std::size_t(y) * width);
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool DecodePng(const void* data, std::size_t size, CDibImage* target) {
    // Emptied first so every false return leaves target empty; the header and chunk checks run
    // before libpng allocates anything.
    target->Destroy();
    PngHeader header;
    if (!ReadPngHeader(data, size, &header) || !PngChunksComplete(data, size)) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    Reader reader{static_cast<const unsigned char*>(data), size, 0};
    std::vector<png_bytep> rows;
    const bool ok = info != nullptr && Decode(png, info, &reader, target, &rows);
    png_destroy_read_struct(&png, &info, nullptr);
    // Decode may have created target before an error jumped out of it.
    if (!ok) target->Destroy();
    return ok;
}
