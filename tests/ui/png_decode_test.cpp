// PNG bytes to pictures: the depth each kind decodes at, and refusal of
// anything cut, damaged, empty or absurdly large.
#include "ui/png_decode.h"
#include "ui/png_header.h"

#include "base/platform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Looks up a resource of type "PNG" in the running executable and copies its bytes into a string
// of SizeofResource length. A missing id gives an empty string, so the decode that follows fails
// its ASSERT.
std::string ResourceBytes(UINT id) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), L"PNG");
    if (found == nullptr) return {};
    return std::string(static_cast<const char*>(LockResource(LoadResource(module, found))),
                       SizeofResource(module, found));
}

// Each resource's expected size and bits per pixel; the cases cover 32-, 24- and 8-bit results.
TEST(PngDecode, DepthFollowsTheColourType) {
    struct Case {
        UINT id;
        int width, height, bpp;
    };
    const Case cases[] = {
        {170, 1200, 800, 32}, {183, 29, 30, 24}, {188, 43, 42, 8}, {204, 25, 25, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string png = ResourceBytes(c.id);
        CDibImage image;
        ASSERT_TRUE(DecodePng(png.data(), png.size(), &image));
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        EXPECT_EQ(image.GetBPP(), c.bpp);
    }
}

// Every one of the 29 * 30 pixels is read as a 32-bit value, and the top byte must be zero. ASSERT
// stops at the first pixel that differs and reports its index.
TEST(PngDecode, OpaquePicturesKeepAZeroAlphaByte) {
    const std::string png = ResourceBytes(183);
    CDibImage image;
    ASSERT_TRUE(DecodePng(png.data(), png.size(), &image));
    for (int i = 0; i < 29 * 30; ++i) ASSERT_EQ(image.GetPixels()[i], 0x00FF80FFu) << i;
}

// Only the alpha bytes are checked: pixel 0 is the top-left corner, and 400 * 1200 + 600 is row
// 400, column 600 of the 1200-wide picture.
TEST(PngDecode, StraightAlphaComesOutUnpremultiplied) {
    const std::string png = ResourceBytes(170);
    CDibImage image;
    ASSERT_TRUE(DecodePng(png.data(), png.size(), &image));
    EXPECT_EQ(image.GetPixels()[0] >> 24, 0u);  // the skin's corner is transparent
    // The skin's frame is opaque.
    EXPECT_EQ(image.GetPixels()[400 * 1200 + 600] >> 24, 255u);
}

// Overwrites the big-endian word at `at` and leaves the chunk checksum as it was.
std::string WithWord(std::string png, size_t at, std::uint32_t value) {
    // Writes the most significant byte first, as PNG stores integers. For example, 100000 =
    // 0x000186A0 becomes the bytes 00 01 86 A0.
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(value >> (24 - 8 * i));
    return png;
}

TEST(PngDecode, BadBytesAreRefusedAndLeaveNothing) {
    const std::string good = ResourceBytes(183);
    ASSERT_FALSE(good.empty());
    std::string damaged = good;
    // XOR with 0x55 flips four bits of the middle byte.
    damaged[good.size() / 2] ^= 0x55;
    // PNG layout fixes these offsets. The signature is 8 bytes, and the first chunk's length and
    // type take bytes 8 to 15, so width is at 16 and height at 20 and a 20-byte cut ends inside
    // the header. The final 12 bytes form the end chunk: length, type, no data and a checksum.
    // 16000 * 16000 is 256,000,000 pixels.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"signature only", good.substr(0, 8)},
        {"cut in the header", good.substr(0, 20)},
        {"cut in the data", good.substr(0, good.size() / 2)},
        {"no end chunk", good.substr(0, good.size() - 12)},
        {"damaged data", damaged},
        {"not a PNG", std::string("GIF89a") + good.substr(6)},
        {"zero width", WithWord(good, 16, 0)},
        {"zero height", WithWord(good, 20, 0)},
        {"huge", WithWord(WithWord(good, 16, 100000), 20, 100000)},
        {"too many pixels", WithWord(WithWord(good, 16, 16000), 20, 16000)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        CDibImage image;
        // Filling the target first means IsNull afterwards shows that a failed decode empties it,
        // rather than just leaving it untouched.
        ASSERT_TRUE(image.Create(2, 2, 32));  // whatever was there goes
        EXPECT_FALSE(DecodePng(bytes.data(), bytes.size(), &image));
        EXPECT_TRUE(image.IsNull());
    }
}

// Colour type 3 is the PNG palette type, here at 8 bits per index.
TEST(PngHeader, ReadsSizeDepthAndColourType) {
    const std::string png = ResourceBytes(188);
    PngHeader header;
    ASSERT_TRUE(ReadPngHeader(png.data(), png.size(), &header));
    EXPECT_EQ(header.width, 43u);
    EXPECT_EQ(header.height, 42u);
    EXPECT_EQ(header.bitDepth, 8);
    EXPECT_EQ(header.colourType, 3);
    EXPECT_TRUE(PngChunksComplete(png.data(), png.size()));
    // A null pointer with a nonzero size must be refused, not read.
    EXPECT_FALSE(ReadPngHeader(nullptr, 100, &header));
}

}  // namespace
