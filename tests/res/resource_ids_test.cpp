// Every picture the forms load is in the program with the size and PNG colour
// type they were drawn for; the one bitmap resource is a 24-bit DIB.
#include "base/platform.h"
#include "ui/png_header.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// PNG colour type codes: 2 is truecolour, 3 is indexed and 6 is truecolour with alpha.
constexpr int kRgb = 2, kPalette = 3, kRgba = 6;

struct Picture {
    UINT id;
    int width, height, colourType;
};

// The ids run 170, then 183 to 219 and 221 to 227. The gaps are checked below.
const Picture kPictures[] = {
    {170, 1200, 800, kRgba}, {183, 29, 30, kRgb},     {184, 27, 27, kRgb},
    {185, 27, 27, kRgb},     {186, 28, 27, kRgb},     {187, 28, 27, kRgba},
    {188, 43, 42, kPalette}, {189, 43, 42, kPalette}, {190, 135, 42, kRgb},
    {191, 135, 42, kRgb},    {192, 42, 36, kPalette}, {193, 42, 36, kPalette},
    {194, 120, 42, kRgb},    {195, 120, 42, kRgb},    {196, 134, 48, kRgb},
    {197, 134, 48, kRgb},    {198, 124, 42, kRgb},    {199, 124, 42, kRgb},
    {200, 135, 42, kRgb},    {201, 135, 42, kRgb},    {202, 38, 18, kRgb},
    {203, 38, 18, kRgb},     {204, 25, 25, kRgba},    {205, 27, 27, kRgb},
    {206, 27, 27, kRgb},     {207, 28, 27, kRgb},     {208, 28, 27, kRgb},
    {209, 27, 27, kRgb},     {210, 27, 27, kRgb},     {211, 38, 18, kRgb},
    {212, 38, 18, kRgb},     {213, 38, 18, kRgb},     {214, 38, 18, kRgb},
    {215, 38, 18, kRgb},     {216, 38, 18, kRgb},     {217, 38, 18, kRgb},
    {218, 38, 18, kRgb},     {219, 1500, 27, kRgb},   {221, 1500, 27, kRgb},
    {222, 3, 359, kRgb},     {223, 469, 4, kRgb},     {224, 27, 27, kRgb},
    {225, 27, 27, kRgb},     {226, 134, 48, kRgb},    {227, 134, 48, kRgb},
};

// Stays null and 0 when the resource is not found.
struct Bytes {
    const void* data = nullptr;
    DWORD size = 0;
};

Bytes Find(UINT id, LPCWSTR type) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (found == nullptr) return {};
    // The pointer points into the loaded module's image, so it is read in place without being
    // copied.
    return {LockResource(LoadResource(module, found)), SizeofResource(module, found)};
}

TEST(ResourceIds, EveryPictureHasItsSizeAndColourType) {
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.id);
        const Bytes png = Find(p.id, L"PNG");
        ASSERT_NE(png.data, nullptr);
        PngHeader header;
        ASSERT_TRUE(ReadPngHeader(png.data, png.size, &header));
        EXPECT_EQ(header.width, static_cast<std::uint32_t>(p.width));
        EXPECT_EQ(header.height, static_cast<std::uint32_t>(p.height));
        EXPECT_EQ(header.colourType, p.colourType);
        // Every picture is expected to have 8 bits per sample, whatever its colour type.
        EXPECT_EQ(header.bitDepth, 8);
    }
}

TEST(ResourceIds, TheIdsBetweenThePicturesAreNotPngs) {
    // 171 to 182 and the bitmap's id 220 have no PNG; 228 is past the last one.
    for (UINT id : {169u, 171u, 182u, 220u, 228u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Find(id, L"PNG").data, nullptr);
    }
}

TEST(ResourceIds, BitmapResourceIsA24BitDibOfTheMaskSize) {
    const Bytes dib = Find(220, RT_BITMAP);
    ASSERT_NE(dib.data, nullptr);
    ASSERT_GE(dib.size, sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data, sizeof header);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 29);
    EXPECT_EQ(header.biHeight, 30);
    EXPECT_EQ(header.biBitCount, 24);
    // 29 pixels of 3 bytes make 87 bytes, rounded up to a multiple of 4 that is 88. So 30 rows
    // take 2640 bytes, plus the 40-byte header gives 2680, with no colour table for 24 bits.
    EXPECT_EQ(dib.size, 40u + 30u * 88u);  // rows of 29 * 3 bytes padded to 88
}

TEST(ResourceIds, MaskBitmapIsAllKeyColour) {
    const Bytes dib = Find(220, RT_BITMAP);
    ASSERT_NE(dib.data, nullptr);
    // Skips the 40-byte header checked above to reach the pixels.
    const auto* pixels = static_cast<const unsigned char*>(dib.data) + 40;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 29; ++x) {
            const unsigned char* p = pixels + y * 88 + x * 3;
            // DIB pixels are stored blue, green, red, so p[2] is the red byte. Row order does not
            // matter because every pixel must match.
            ASSERT_EQ(RGB(p[2], p[1], p[0]), RGB(255, 128, 255)) << x << "," << y;
        }
}

}  // namespace
