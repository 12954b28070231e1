#include <port/gdi.h>

#include "gdi/bitmap.h"
#include "gdi/dc.h"

#include <cstdlib>

namespace port::gdi {

namespace {
// Larger requests fail as an allocation would on Windows, instead of aborting.
constexpr long long kMaxPixels = 1LL << 26;

HBITMAP Add(int width, int height, bool bottomUp, bool section) {
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels)
        return nullptr;
    return static_cast<HBITMAP>(
        AddObject(std::make_unique<Bitmap>(width, height, bottomUp, section)));
}
}  // namespace

int Bitmap::Describe(int size, void* buffer) {
    DIBSECTION ds{};
    ds.dsBm.bmWidth = storage.width;
    ds.dsBm.bmHeight = storage.height;
    ds.dsBm.bmWidthBytes = storage.width * 4;
    ds.dsBm.bmPlanes = 1;
    ds.dsBm.bmBitsPixel = 32;
    if (!dibSection) return CopyDescription(&ds.dsBm, sizeof(BITMAP), size, buffer);
    ds.dsBm.bmBits = storage.pixels.data();
    ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
    ds.dsBmih.biWidth = storage.width;
    ds.dsBmih.biHeight = bottomUp ? storage.height : -storage.height;
    ds.dsBmih.biPlanes = 1;
    ds.dsBmih.biBitCount = 32;
    ds.dsBmih.biCompression = BI_RGB;
    ds.dsBmih.biSizeImage = static_cast<DWORD>(storage.pixels.size() * 4);
    // A buffer that holds a whole DIBSECTION gets one, as on Windows.
    if (buffer != nullptr && size >= static_cast<int>(sizeof(DIBSECTION)))
        return CopyDescription(&ds, sizeof(DIBSECTION), size, buffer);
    return CopyDescription(&ds.dsBm, sizeof(BITMAP), size, buffer);
}

HBITMAP DefaultBitmap() {
    static const HBITMAP one = [] {
        auto bitmap = std::make_unique<Bitmap>(1, 1, false, false);
        bitmap->stock = true;
        return static_cast<HBITMAP>(AddObject(std::move(bitmap)));
    }();
    return one;
}

}  // namespace port::gdi

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD) {
    if (bits != nullptr) *bits = nullptr;
    // Only what the client draws with: 32 bits per pixel, uncompressed, in memory.
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biBitCount != 32 || h.biCompression != BI_RGB || h.biPlanes != 1) return nullptr;
    HBITMAP handle =
        port::gdi::Add(h.biWidth, std::abs(h.biHeight), h.biHeight > 0, /*section=*/true);
    if (handle != nullptr && bits != nullptr)
        *bits = port::gdi::Find<port::gdi::Bitmap>(handle)->storage.pixels.data();
    return handle;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (port::gdi::Find<port::gdi::Dc>(dc) == nullptr || width < 0 || height < 0) return nullptr;
    // Windows answers an empty size with a 1 x 1 bitmap. Every bitmap here has
    // the screen's 32 bits per pixel, also for a memory DC that still holds its
    // default bitmap.
    if (width == 0 || height == 0) width = height = 1;
    return port::gdi::Add(width, height, false, false);
}
