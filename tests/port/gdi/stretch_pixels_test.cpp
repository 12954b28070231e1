// The stretching loop on plain surfaces, including what the DC-level tests
// cannot share with the system: shrinking every blit the same way, source
// pixels outside the source, and blits within one surface.
#include "gdi/stretch_map.h"
#include "gdi/stretch_pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using port::gdi::RowOperation;
using Row = decltype(port::Surface::pixels);

// Each row lists the source column StretchSource picks for destination pixels 0..destination − 1.
// Enlarging repeats columns (3 → 5 gives 0, 0, 1, 2, 2) and shrinking skips them (5 → 3 gives 1,
// 2, 4).
TEST(StretchMap, SourceIndexForEachDestinationPixel) {
    struct Case {
        int source, destination;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {4, 4, {0, 1, 2, 3}},
        {3, 5, {0, 0, 1, 2, 2}},
        {2, 7, {0, 0, 0, 0, 1, 1, 1}},
        {5, 3, {1, 2, 4}},
        {7, 2, {3, 6}},
        {6, 4, {1, 2, 4, 5}},
        {1, 3, {0, 0, 0}},
        {3, 1, {2}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (int i = 0; i < c.destination; ++i)
            got.push_back(port::gdi::StretchSource(i, c.source, c.destination));
        EXPECT_EQ(got, c.expected) << c.source << " -> " << c.destination;
    }
}

TEST(StretchMap, LargeSizesDoNotOverflow) {
    // 1999999 × 1000000 is about 2×10^12, far beyond a 32-bit int, so any product formed inside
    // StretchSource must be wider.
    EXPECT_EQ(port::gdi::StretchSource(1999999, 1000000, 2000000), 999999);
    EXPECT_EQ(port::gdi::StretchSource(0, 2000000, 1000000), 1);
}

// The target is prefilled with 0xEE and clipped to its full width, so any pixel still 0xEE
// afterwards was not drawn.
Row Stretch(RowOperation op, const RECT& to, const RECT& from, int width = 6) {
    port::Surface source(4, 1), target(width, 1);
    source.pixels = {1, 2, 3, 4};
    std::fill(target.pixels.begin(), target.pixels.end(), 0xEEu);
    port::gdi::StretchPixels(port::PixelView::Of(target), RECT{0, 0, width, 1}, to,
                             port::PixelView::Of(source), from, op);
    return target.pixels;
}

TEST(StretchPixelsLoop, ShrinkingIsTheSameForEveryOperation) {
    for (auto kind : {RowOperation::kCopy, RowOperation::kBlendConstant, RowOperation::kKeyed}) {
        SCOPED_TRACE(kind);
        // Shrinking 4 → 3 picks values 1, 3, 4 for every kind. With constant alpha 255 and a key
        // that matches no source pixel, each operation writes the picked pixel unchanged.
        EXPECT_EQ(Stretch({kind, 255, 0x00FF80FF}, {0, 0, 3, 1}, {0, 0, 4, 1}),
                  (Row{1, 3, 4, 0xEE, 0xEE, 0xEE}));
    }
}

TEST(StretchPixelsLoop, ColumnsWithoutASourcePixelAreLeftAlone) {
    // The source rectangle runs past the 4-wide source: destination columns 0 and 1 get 3 and 4,
    // while columns 2 and 3 map past the end and stay 0xEE.
    EXPECT_EQ(Stretch({RowOperation::kCopy}, {0, 0, 4, 1}, {2, 0, 6, 1}),
              (Row{3, 4, 0xEE, 0xEE, 0xEE, 0xEE}));
    // The first two destination columns map to source x = −2 and −1, so only columns 2 and 3
    // receive 1 and 2.
    EXPECT_EQ(Stretch({RowOperation::kCopy}, {0, 0, 4, 1}, {-2, 0, 2, 1}),
              (Row{0xEE, 0xEE, 1, 2, 0xEE, 0xEE}));
    // The source has a single row, so row 1 has no pixels and nothing is drawn.
    EXPECT_EQ(Stretch({RowOperation::kCopy}, {0, 0, 4, 1}, {0, 1, 4, 2}), Row(6, 0xEE));
}

TEST(StretchPixelsLoop, ClipAndEmptyRectanglesLimitTheDraw) {
    port::Surface source(4, 1), target(6, 1);
    source.pixels = {1, 2, 3, 4};
    // The clip keeps drawing to target columns 1..2. Outside it the freshly made surface keeps its
    // zeros.
    port::gdi::StretchPixels(port::PixelView::Of(target), RECT{1, 0, 3, 1}, {0, 0, 4, 1},
                             port::PixelView::Of(source), {0, 0, 4, 1}, {RowOperation::kCopy});
    EXPECT_EQ(target.pixels, (Row{0, 2, 3, 0, 0, 0}));
    EXPECT_EQ(Stretch({RowOperation::kCopy}, {0, 0, 0, 1}, {0, 0, 4, 1}), Row(6, 0xEE));
    // A destination rectangle with left 3 and right 1 is inverted and draws nothing, like the
    // zero-width one above.
    EXPECT_EQ(Stretch({RowOperation::kCopy}, {3, 0, 1, 1}, {0, 0, 4, 1}), Row(6, 0xEE));
    EXPECT_EQ(Stretch({RowOperation::kCopy}, {0, 0, 4, 1}, {0, 0, 0, 1}), Row(6, 0xEE));
}

TEST(StretchPixelsLoop, OverlappingBlitWithinOneSurfaceReadsTheOriginal) {
    port::Surface surface(6, 1);
    surface.pixels = {1, 2, 3, 4, 5, 6};
    const port::PixelView view = port::PixelView::Of(surface);
    // Columns 1..5 receive source columns 0..4 of the same pixels. The expected 1, 1, 2, 3, 4, 5
    // holds only if the originals are read before they are overwritten.
    port::gdi::StretchPixels(view, RECT{0, 0, 6, 1}, {1, 0, 6, 1}, view, {0, 0, 5, 1},
                             {RowOperation::kCopy});
    EXPECT_EQ(surface.pixels, (Row{1, 1, 2, 3, 4, 5}));
    surface.pixels = {1, 2, 3, 4, 5, 6};
    // Enlarging 3 → 6 in place gives columns 0, 0, 1, 1, 2, 2 taken from the original 1, 2, 3.
    port::gdi::StretchPixels(view, RECT{0, 0, 6, 1}, {0, 0, 6, 1}, view, {0, 0, 3, 1},
                             {RowOperation::kCopy});
    EXPECT_EQ(surface.pixels, (Row{1, 1, 2, 2, 3, 3}));
}

TEST(StretchPixelsLoop, NotPremultipliedSourceSaturates) {
    port::Surface source(1, 1), target(1, 1);
    // The colour channels (0xFF) exceed alpha (0x40), so the pixel is not premultiplied. Blending
    // it over white must clamp each channel at 0xFF, leaving white.
    source.pixels = {0x40FFFFFF};
    target.pixels = {0xFFFFFFFF};
    port::gdi::StretchPixels(port::PixelView::Of(target), RECT{0, 0, 1, 1}, {0, 0, 1, 1},
                             port::PixelView::Of(source), {0, 0, 1, 1},
                             {RowOperation::kBlendPerPixel, 255});
    EXPECT_EQ(target.pixels[0], 0xFFFFFFFFu);
}

}  // namespace
