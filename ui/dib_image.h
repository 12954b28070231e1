// A decoded picture held in a top-down 32-bit DIB section (bytes B, G, R, A), so
// every blit can select it into a memory DC. It remembers the depth the picture
// was decoded at: 8 for palette images, 24 for RGB, 32 for RGBA. Only 32-bit
// pictures carry an alpha channel; the others keep 0 in the alpha byte, as the
// unused byte of a 24-bit pixel, so a colour-keyed blit that compares whole
// pixels sees exactly the key colour.
#pragma once

#include "base/platform.h"

#include <cstdint>

class CDibImage {
public:
    CDibImage() = default;
    CDibImage(const CDibImage&) = delete;
    CDibImage& operator=(const CDibImage&) = delete;
    ~CDibImage() { Destroy(); }

    // Allocates a cleared width x height picture of the given decoded depth.
    // False (and empty) for a non-positive or oversized size or a failed DIB.
    bool Create(int width, int height, int bitsPerPixel);
    void Destroy();

    bool IsNull() const { return m_hBitmap == nullptr; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetBPP() const { return m_nBpp; }
    bool HasAlphaChannel() const { return m_nBpp == 32; }
    HBITMAP GetHandle() const { return m_hBitmap; }
    std::uint32_t* GetPixels() const { return m_pPixels; }  // row after row, width each

    // Largest side and area accepted, far beyond any skin picture: a PNG header
    // claiming more is refused before anything is allocated.
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = 32 * 1024 * 1024;

private:
    HBITMAP m_hBitmap = nullptr;
    std::uint32_t* m_pPixels = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBpp = 0;
};
