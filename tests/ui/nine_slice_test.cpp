// Nine-slice arithmetic: which axes may be sliced and which pieces go where.
#include "ui/image_draw.h"

#include "tests/support/test_dib.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Compares all four edges, so a rectangle of the same size at another position does not match.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// An axis may be sliced only when its two borders add up to less than both the image's extent and
// the destination's extent on that axis, and at least one of them is nonzero. For example, 14 + 15
// = 29 equals the image width and fails, while 5 + 5 = 10 against an 11-wide rectangle passes.
TEST(NineSlice, ValidAxesNeedRoomOnBothSides) {
    struct Case {
        int imageW, imageH;
        RECT destination;
        int left, top, right, bottom;
        bool horizontal, vertical;
    };
    const Case cases[] = {
        {29, 30, {0, 0, 1200, 800}, 5, 5, 5, 5, true, true},
        {29, 30, {0, 0, 1200, 800}, 0, 0, 0, 0, false, false},   // nothing to slice
        {29, 30, {0, 0, 1200, 800}, 14, 5, 15, 5, false, true},  // sum equals the image width
        {29, 30, {0, 0, 1200, 800}, 5, 15, 5, 15, true, false},  // sum equals the image height
        {29, 30, {0, 0, 10, 800}, 5, 5, 5, 5, false, true},      // sum equals the rectangle width
        {29, 30, {0, 0, 9, 9}, 5, 5, 5, 5, false, false},        // slices larger than the target
        {29, 30, {100, 50, 111, 61}, 5, 5, 5, 5, true, true},    // the rectangle's size counts
        {29, 30, {0, 0, 1200, 800}, 3, 0, 0, 0, true, false},    // one border is enough
    };
    for (const Case& c : cases) {
        // The trace prints only the destination's right edge, so cases that differ only in the
        // other edges print the same label.
        SCOPED_TRACE(testing::Message() << c.left << "/" << c.top << "/" << c.right << "/"
                                        << c.bottom << " in " << c.destination.right);
        const SliceAxes axes =
            ValidSliceAxes(c.imageW, c.imageH, c.destination, c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(axes.horizontal, c.horizontal);
        EXPECT_EQ(axes.vertical, c.vertical);
    }
}

// With 5-pixel borders on a 29 x 30 image drawn into 1200 x 800, the inner edges sit at 1200 - 5 =
// 1195 and 800 - 5 = 795 in the destination, and at 29 - 5 = 24 and 30 - 5 = 25 in the source. The
// pieces come in order from top-left to bottom-right, one row at a time.
TEST(NineSlice, BothAxesGiveNinePiecesRowByRow) {
    SlicePiece pieces[9];
    // ASSERT stops the test before the loop reads entries that were never written if fewer than
    // nine come back.
    ASSERT_EQ(NineSlicePieces(29, 30, {0, 0, 1200, 800}, 5, 5, 5, 5, {true, true}, pieces), 9);
    const SlicePiece expected[9] = {
        {{0, 0, 5, 5}, {0, 0, 5, 5}},
        {{5, 0, 1195, 5}, {5, 0, 24, 5}},
        {{1195, 0, 1200, 5}, {24, 0, 29, 5}},
        {{0, 5, 5, 795}, {0, 5, 5, 25}},
        {{5, 5, 1195, 795}, {5, 5, 24, 25}},
        {{1195, 5, 1200, 795}, {24, 5, 29, 25}},
        {{0, 795, 5, 800}, {0, 25, 5, 30}},
        {{5, 795, 1195, 800}, {5, 25, 24, 30}},
        {{1195, 795, 1200, 800}, {24, 25, 29, 30}},
    };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameRect(pieces[i].destination, expected[i].destination));
        EXPECT_TRUE(SameRect(pieces[i].source, expected[i].source));
    }
}

// The horizontal bands are offset from the destination's left edge: 20 + 2 = 22 and 60 - 3 = 57.
// In the source the splits are 2 and 10 - 3 = 7. Every band covers the full height, 30 to 40 in
// the destination and 0 to 8 in the source.
TEST(NineSlice, OneAxisGivesThreeBandsOverTheWholeOtherSide) {
    SlicePiece pieces[9];
    ASSERT_EQ(NineSlicePieces(10, 8, {20, 30, 60, 40}, 2, 0, 3, 0, {true, false}, pieces), 3);
    EXPECT_TRUE(SameRect(pieces[0].destination, {20, 30, 22, 40}));
    EXPECT_TRUE(SameRect(pieces[0].source, {0, 0, 2, 8}));
    EXPECT_TRUE(SameRect(pieces[1].destination, {22, 30, 57, 40}));
    EXPECT_TRUE(SameRect(pieces[1].source, {2, 0, 7, 8}));
    EXPECT_TRUE(SameRect(pieces[2].destination, {57, 30, 60, 40}));
    EXPECT_TRUE(SameRect(pieces[2].source, {7, 0, 10, 8}));

    // The vertical splits fall at 1 and 20 - 2 = 18 in the destination and at 1 and 8 - 2 = 6 in
    // the source. Each band keeps the full width, 40 and 10.
    ASSERT_EQ(NineSlicePieces(10, 8, {0, 0, 40, 20}, 0, 1, 0, 2, {false, true}, pieces), 3);
    EXPECT_TRUE(SameRect(pieces[0].destination, {0, 0, 40, 1}));
    EXPECT_TRUE(SameRect(pieces[0].source, {0, 0, 10, 1}));
    EXPECT_TRUE(SameRect(pieces[1].destination, {0, 1, 40, 18}));
    EXPECT_TRUE(SameRect(pieces[1].source, {0, 1, 10, 6}));
    EXPECT_TRUE(SameRect(pieces[2].destination, {0, 18, 40, 20}));
    EXPECT_TRUE(SameRect(pieces[2].source, {0, 6, 10, 8}));

    // The axes argument alone decides the result: nonzero borders with both axes off still give no
    // pieces.
    EXPECT_EQ(NineSlicePieces(10, 8, {0, 0, 40, 20}, 1, 1, 1, 1, {false, false}, pieces), 0);
}

using Row = std::vector<std::uint32_t>;

// The 3 x 3 picture holds the values 1 to 9 in row order. Drawn 5 wide and 4 tall with 1-pixel
// borders, the corners 1, 3, 7 and 9 stay single pixels. The middle column 2 / 5 / 8 is stretched
// over three columns, and the middle row 4 / 5 / 6 over two rows. Target pixels outside the
// destination keep their 0xEE fill.
TEST(NineSlice, StretchedDrawKeepsCornersAndStretchesTheMiddle) {
    CDibImage image;
    ASSERT_TRUE(image.Create(3, 3, 24));
    for (std::uint32_t i = 0; i < 9; ++i) image.GetPixels()[i] = i + 1;
    TestDib target(7, 6, 0xEE);
    const RECT destination{1, 1, 6, 5};
    // 1 + 1 = 2 is less than the image's 3, the destination's width of 5 and its height of 4, so
    // both axes are valid.
    const SliceAxes axes = ValidSliceAxes(3, 3, destination, 1, 1, 1, 1);
    DrawNineSlice(&image, target.Dc(), destination, 1, 1, 1, 1, axes, {ImageBlit::kStretched, 0});
    EXPECT_EQ(target.Row(0), (Row{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(target.Row(1), (Row{0xEE, 1, 2, 2, 2, 3, 0xEE}));
    EXPECT_EQ(target.Row(2), (Row{0xEE, 4, 5, 5, 5, 6, 0xEE}));
    EXPECT_EQ(target.Row(3), (Row{0xEE, 4, 5, 5, 5, 6, 0xEE}));
    EXPECT_EQ(target.Row(4), (Row{0xEE, 7, 8, 8, 8, 9, 0xEE}));
    EXPECT_EQ(target.Row(5), (Row{0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
}

// 5 + 5 = 10 is more than the 4-pixel target on both axes, so no axis is valid. The image is never
// filled because nothing from it should reach the target.
TEST(NineSlice, SlicesLargerThanTheTargetDrawNothing) {
    CDibImage image;
    ASSERT_TRUE(image.Create(29, 30, 24));
    TestDib target(4, 4, 0xEE);
    const RECT destination{0, 0, 4, 4};
    const SliceAxes axes = ValidSliceAxes(29, 30, destination, 5, 5, 5, 5);
    DrawNineSlice(&image, target.Dc(), destination, 5, 5, 5, 5, axes, {ImageBlit::kStretched, 0});
    for (int y = 0; y < 4; ++y) EXPECT_EQ(target.Row(y), (Row{0xEE, 0xEE, 0xEE, 0xEE}));
}

}  // namespace
