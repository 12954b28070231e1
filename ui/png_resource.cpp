#include "ui/png_resource.h"

#include "ui/image_draw.h"
#include "ui/png_decode.h"

#include <cstring>

namespace {

struct ResourceBytes {
    const void* data = nullptr;
    DWORD size = 0;
};

ResourceBytes Bytes(HMODULE module, HRSRC resource) {
    const HGLOBAL loaded = LoadResource(module, resource);
    if (loaded == nullptr) return {};
    return {LockResource(loaded), SizeofResource(module, resource)};
}

// An uncompressed 24- or 32-bit DIB as bitmap resources hold it: the info
// header, then rows bottom-up (top-down for a negative height), each padded to
// four bytes. Read by hand so both platforms load it the same way.
bool LoadDib(const ResourceBytes& dib, CDibImage* target) {
    BITMAPINFOHEADER header;
    if (dib.data == nullptr || dib.size < sizeof header) return false;
    std::memcpy(&header, dib.data, sizeof header);
    const int bits = header.biBitCount;
    const int width = header.biWidth;
    const bool topDown = header.biHeight < 0;
    const int height = topDown ? -header.biHeight : header.biHeight;
    if (header.biSize < sizeof header || header.biCompression != BI_RGB ||
        (bits != 24 && bits != 32) || !target->Create(width, height, bits))
        return false;
    const std::size_t stride = (std::size_t(width) * bits / 8 + 3) & ~std::size_t(3);
    if (header.biSize + stride * height > dib.size) {
        target->Destroy();
        return false;
    }
    const auto* rows = static_cast<const unsigned char*>(dib.data) + header.biSize;
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = rows + stride * (topDown ? y : height - 1 - y);
        std::uint32_t* out = target->GetPixels() + std::size_t(y) * width;
        for (int x = 0; x < width; ++x, in += bits / 8)
            out[x] = in[0] | (std::uint32_t(in[1]) << 8) | (std::uint32_t(in[2]) << 16) |
                     (bits == 32 ? std::uint32_t(in[3]) << 24 : 0);
    }
    return true;
}

}  // namespace

bool LoadPngResource(HINSTANCE module, CDibImage* target, UINT resourceId) {
    target->Destroy();
    const HRSRC png = FindResourceW(module, MAKEINTRESOURCEW(resourceId), L"PNG");
    if (png != nullptr) {
        const ResourceBytes bytes = Bytes(module, png);
        // A PNG that does not decode counts as missing: the caller then draws nothing.
        if (bytes.data == nullptr || !DecodePng(bytes.data, bytes.size, target)) return false;
        PremultiplyAlpha(target, RECT{0, 0, 0, 0});
        return true;
    }
    // A bitmap with that id is loaded, but reported as not a PNG so that it is
    // drawn colour-keyed.
    const HRSRC bitmap = FindResourceW(module, MAKEINTRESOURCEW(resourceId), RT_BITMAP);
    if (bitmap != nullptr) LoadDib(Bytes(module, bitmap), target);
    return false;
}

bool DecodeSkinResource(HMODULE module, HRSRC resource, CDibImage* target) {
    const ResourceBytes bytes = Bytes(module, resource);
    if (bytes.data == nullptr || !DecodePng(bytes.data, bytes.size, target)) return false;
    PremultiplyAlphaRounded(target);
    return true;
}

void DrawSkinAtOrigin(CDibImage* skin, HDC target) {
    const int w = skin->GetWidth(), h = skin->GetHeight();
    if (skin->HasAlphaChannel())
        DrawAlpha(skin, target, 0, 0, w, h, 0, 0, w, h, 255);
    else
        DrawAtOrigin(skin, target, w, h);
}
