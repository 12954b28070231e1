#include "gdi/pixel_memory.h"
#include "gdi/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

// Small blocks, a window's worth and blocks just around one huge page: each comes
// zeroed, takes writes to its last byte and goes back.
TEST(PixelMemory, BlocksOfEverySizeComeZeroedAndWritable) {
    const std::size_t twoMegabytes = std::size_t{2} << 20;
    for (const std::size_t bytes : {std::size_t{4}, std::size_t{4096}, twoMegabytes - 4,
                                    twoMegabytes, twoMegabytes + 4, std::size_t{1200 * 800 * 4}}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<unsigned char*>(port::AllocatePixels(bytes));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(std::all_of(block, block + bytes, [](unsigned char b) { return b == 0; }));
        std::fill(block, block + bytes, 0xA5);
        EXPECT_EQ(block[bytes - 1], 0xA5);
        port::FreePixels(block, bytes);
    }
}

TEST(PixelMemory, SurfacesCopyAndMoveTheirPixels) {
    port::Surface a(1200, 800);
    a.Row(799)[1199] = 7;
    port::Surface b = a;
    EXPECT_EQ(b.Row(799)[1199], 7u);
    port::Surface c = std::move(a);
    EXPECT_EQ(c.Row(799)[1199], 7u);
    b = port::Surface(2, 2);
    EXPECT_EQ(b.pixels.size(), 4u);
}

}  // namespace
