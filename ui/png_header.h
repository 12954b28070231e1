// The PNG signature and header chunk, read before any decoder sees the bytes so
// that a picture claiming a zero or enormous size is refused without allocating.
#pragma once

#include <cstddef>
#include <cstdint>

struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
};

// False unless the bytes start with the signature and a well-formed IHDR chunk
// whose size CDibImage accepts.
bool ReadPngHeader(const void* data, std::size_t size, PngHeader* header);

// True when the bytes after the signature are a run of whole chunks with
// correct checksums ending in IEND: a cut or damaged file is refused the same
// way whichever decoder runs.
bool PngChunksComplete(const void* data, std::size_t size);
