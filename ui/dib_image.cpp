/*
 * Owns a top-down 32-bit DIB section and its pixel pointer. Create allocates it and Destroy frees
 * it, and both leave the object in a consistent state. The depth that is stored is only recorded,
 * because the rows are always 32 bits per pixel.
 */
#include "ui/dib_image.h"

bool CDibImage::Create(int width, int height, int bitsPerPixel) {
    // Clearing first means a refused size leaves the object empty instead of keeping an older
    // picture.
    Destroy();
    // The area is computed in 64 bits. For example, 16384 x 16384 is 268,435,456 pixels, which is
    // over kMaxPixels and is refused without any int overflow.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<std::int64_t>(width) * height > kMaxPixels)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    // The rows are 32-bit whatever bitsPerPixel says. m_nBpp only tells HasAlphaChannel which
    // pictures carry alpha.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_hBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_hBitmap == nullptr || bits == nullptr) {
        Destroy();
        return false;
    }
    m_pPixels = static_cast<std::uint32_t*>(bits);
    m_nWidth = width;
    m_nHeight = height;
    m_nBpp = bitsPerPixel;
    return true;
}

void CDibImage::Destroy() {
    if (m_hBitmap != nullptr) DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_pPixels = nullptr;
    m_nWidth = m_nHeight = m_nBpp = 0;
}
