// The image control's paint: where its picture lands in each mode.
#include "ui/zu_image.h"

#include "tests/support/test_dib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Row = std::vector<std::uint32_t>;
constexpr std::uint32_t kBack = 0xEE, kKey = 0x00FF80FF;

// A 2 x 2 picture of the values 1, 2 / 3, 4 (alpha 0: an opaque 24-bit picture).
void Fill2x2(CZuImage* control) {
    ASSERT_TRUE(control->m_image.Create(2, 2, 24));
    const std::uint32_t values[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) control->m_image.GetPixels()[i] = values[i];
}

std::vector<Row> Paint(CZuImage* control, int width, int height) {
    TestDib target(width, height, kBack);
    control->Paint(target.Dc());
    std::vector<Row> rows;
    for (int y = 0; y < height; ++y) rows.push_back(target.Row(y, 0x00FFFFFF));
    return rows;
}

TEST(ZuImage, NamesItselfAndMeasuresItsPicture) {
    CZuImage control;
    std::wstring name;
    EXPECT_EQ(*control.GetTypeName(&name), L"CZuImage");
    EXPECT_EQ(control.GetImageWidth(), 0);
    EXPECT_EQ(control.GetImageHeight(), 0);
    Fill2x2(&control);
    EXPECT_EQ(control.GetImageWidth(), 2);
    EXPECT_EQ(control.GetImageHeight(), 2);
}

TEST(ZuImage, BlendedAtNaturalSizeIsCentredInATallerRectangle) {
    CZuImage control;
    Fill2x2(&control);
    control.m_bAlpha = true;
    control.m_bStretch = false;
    const RECT rect{1, 0, 4, 4};  // two rows taller than the picture: one row down
    control.SetRect(&rect);
    const std::vector<Row> expected = {
        {kBack, kBack, kBack, kBack, kBack},
        {kBack, 1, 2, kBack, kBack},
        {kBack, 3, 4, kBack, kBack},
        {kBack, kBack, kBack, kBack, kBack},
    };
    EXPECT_EQ(Paint(&control, 5, 4), expected);
}

TEST(ZuImage, BlendedStretchFillsTheRectangle) {
    CZuImage control;
    Fill2x2(&control);
    control.m_bAlpha = true;
    const RECT rect{0, 0, 4, 2};
    control.SetRect(&rect);
    const std::vector<Row> expected = {{1, 1, 2, 2}, {3, 3, 4, 4}};
    EXPECT_EQ(Paint(&control, 4, 2), expected);
}

TEST(ZuImage, WithoutAlphaTheKeyColourIsLeftOut) {
    CZuImage control;
    Fill2x2(&control);
    control.m_image.GetPixels()[1] = kKey;
    const RECT rect{0, 0, 2, 2};
    control.SetRect(&rect);
    const std::vector<Row> expected = {{1, kBack}, {3, 4}};
    EXPECT_EQ(Paint(&control, 2, 2), expected);
}

TEST(ZuImage, OpaqueWithoutValidSlicesLandsAtTheOrigin) {
    CZuImage control;
    Fill2x2(&control);
    control.m_bBlend = false;
    const RECT rect{2, 1, 4, 3};
    control.SetRect(&rect);
    const std::vector<Row> expected = {{1, 2, kBack}, {3, 4, kBack}, {kBack, kBack, kBack}};
    EXPECT_EQ(Paint(&control, 3, 3), expected);
}

TEST(ZuImage, OpaqueStretchedNineSliceCoversTheRectangle) {
    CZuImage control;
    ASSERT_TRUE(control.m_image.Create(3, 3, 24));
    for (std::uint32_t i = 0; i < 9; ++i) control.m_image.GetPixels()[i] = i + 1;
    control.m_bBlend = false;
    control.m_nSliceLeft = control.m_nSliceTop = control.m_nSliceRight = control.m_nSliceBottom = 1;
    const RECT rect{0, 0, 4, 3};
    control.SetRect(&rect);
    const std::vector<Row> expected = {{1, 2, 2, 3}, {4, 5, 5, 6}, {7, 8, 8, 9}};
    EXPECT_EQ(Paint(&control, 4, 3), expected);
}

TEST(ZuImage, HiddenOrEmptyDrawsNothing) {
    CZuImage empty;
    const RECT rect{0, 0, 2, 1};
    empty.SetRect(&rect);
    EXPECT_EQ(Paint(&empty, 2, 1), (std::vector<Row>{{kBack, kBack}}));
    CZuImage hidden;
    Fill2x2(&hidden);
    hidden.SetRect(&rect);
    hidden.m_bVisible = false;
    EXPECT_EQ(Paint(&hidden, 2, 1), (std::vector<Row>{{kBack, kBack}}));
}

}  // namespace
