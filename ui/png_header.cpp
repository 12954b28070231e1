/*
 * Checks PNG bytes before any decoder sees them: ReadPngHeader vets the signature and the IHDR
 * sizes and depths, and PngChunksComplete walks the chunks, checking lengths and checksums, up to
 * IEND.
 */
#include "ui/png_header.h"

#include "ui/dib_image.h"

#include <array>
#include <cstring>

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

// Allowed bit depths for each colour type; any other colour type is refused.
bool ValidDepth(int colourType, int depth) {
    switch (colourType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

}  // namespace

bool ReadPngHeader(const void* data, std::size_t size, PngHeader* header) {
    // Signature, then the IHDR chunk: length 13, name, width, height, depth,
    // colour type, compression, filter, interlace.
    const auto* p = static_cast<const unsigned char*>(data);
    // 29 bytes is the least that holds the signature, the IHDR length and name, and its 13 data
    // bytes; IHDR's checksum is left to PngChunksComplete.
    if (p == nullptr || size < 8 + 8 + 13 || std::memcmp(p, kSignature, 8) != 0 ||
        BigEndian(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return false;
    // Filled locally so that header is written only on success.
    PngHeader h;
    h.width = BigEndian(p + 16);
    h.height = BigEndian(p + 20);
    h.bitDepth = p[24];
    h.colourType = p[25];
    // The pixel count is taken in 64 bits so two large sides cannot wrap before the comparison.
    if (h.width == 0 || h.height == 0 || h.width > CDibImage::kMaxSide ||
        h.height > CDibImage::kMaxSide ||
        std::int64_t(h.width) * h.height > CDibImage::kMaxPixels ||
        !ValidDepth(h.colourType, h.bitDepth))
        return false;
    *header = h;
    return true;
}

namespace {

std::uint32_t Crc32(const unsigned char* p, std::size_t n) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace

bool PngChunksComplete(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    if (p == nullptr || size < 8 || std::memcmp(p, kSignature, 8) != 0) return false;
    // Each chunk: length, name, data, checksum over name and data.
    for (std::size_t at = 8; size - at >= 12;) {
        const std::uint32_t length = BigEndian(p + at);
        // Compared against what remains rather than added to at, so a huge length cannot wrap.
        if (length > size - at - 12) return false;
        if (Crc32(p + at + 4, 4 + std::size_t(length)) != BigEndian(p + at + 8 + length))
            return false;
        // Tested after the checksum, so a damaged IEND is refused too; bytes after it are ignored.
        if (std::memcmp(p + at + 4, "IEND", 4) == 0) return true;
        at += 12 + std::size_t(length);
    }
    // Bytes ran out, or fewer than 12 were left, without an IEND.
    return false;
}
