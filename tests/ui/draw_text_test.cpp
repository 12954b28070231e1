// DrawTextW and the text calls as the toolkit relies on them; the same cases run
// against the system and against our platform layer.
#include "tests/ui/canvas.h"
#include "base/gdi_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class DrawTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 16-pixel font, which is the line height many expectations below use directly.
        font.Reset(CreateFontW(16, 0, 0, 0, 0, FALSE, FALSE, FALSE, ANSI_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_SWISS, L"宋体"));
        ASSERT_TRUE(font);
    }
    // DT_CALCRECT from (0, 0, width, 0); returns the rectangle.
    RECT Calc(const std::wstring& text, UINT format, LONG width = 0) {
        Canvas canvas(1, 1);
        SelectObject(canvas.Dc(), font.Get());
        RECT rc{0, 0, width, 0};
        // Width 0 gives no wrapping limit. The returned height is kept so tests can compare it
        // with the rectangle's bottom.
        lastHeight = DrawTextW(canvas.Dc(), text.c_str(), -1, &rc, format | DT_CALCRECT);
        return rc;
    }
    int Extent(const std::wstring& text) {
        Canvas canvas(1, 1);
        SelectObject(canvas.Dc(), font.Get());
        SIZE size{};
        EXPECT_TRUE(
            GetTextExtentPoint32W(canvas.Dc(), text.c_str(), static_cast<int>(text.size()), &size));
        return size.cx;
    }
    // Draws into a white canvas in black, transparent mode.
    void Draw(const Canvas& canvas, const std::wstring& text, RECT rc, UINT format) {
        SelectObject(canvas.Dc(), font.Get());
        SetBkMode(canvas.Dc(), TRANSPARENT);
        SetTextColor(canvas.Dc(), RGB(0, 0, 0));
        DrawTextW(canvas.Dc(), text.c_str(), -1, &rc, format);
    }
    // Columns [first, last] that hold ink, or (-1, -1).
    static std::pair<int, int> InkColumns(const Canvas& canvas) {
        int first = -1, last = -1;
        // Scans column by column and stops at the first inked pixel in each, so first and last are
        // the leftmost and rightmost inked columns.
        for (int x = 0; x < canvas.Width(); ++x) {
            for (int y = 0; y < canvas.Height(); ++y) {
                if (canvas.At(x, y) == kWhite) continue;
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
        return {first, last};
    }

    GdiObject<HFONT> font;
    int lastHeight = 0;
};

TEST_F(DrawTextTest, PositiveHeightIsTheCellHeight) {
    // For each size the cell height is within a pixel of the request, ascent plus descent equals
    // it, and DT_CALCRECT returns it and sets it as the bottom.
    for (const int height : {12, 15, 16, 26, 31}) {
        GdiObject<HFONT> sized(CreateFontW(height, 0, 0, 0, 0, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                           DEFAULT_PITCH | FF_SWISS, L"微软雅黑"));
        Canvas canvas(1, 1);
        SelectObject(canvas.Dc(), sized.Get());
        TEXTMETRICW tm{};
        ASSERT_TRUE(GetTextMetricsW(canvas.Dc(), &tm));
        // The system may round the scaled face by a pixel; ours gives the height exactly.
        EXPECT_NEAR(tm.tmHeight, height, 1);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        RECT rc{0, 0, 0, 0};
        EXPECT_EQ(DrawTextW(canvas.Dc(), L"中文", -1, &rc, DT_CALCRECT), tm.tmHeight);
        EXPECT_EQ(rc.bottom, tm.tmHeight);
    }
}

TEST_F(DrawTextTest, CalcRectMeasuresTheTextLikeTheExtent) {
    const wchar_t* texts[] = {L"abc", L"欢迎来到游戏", L"Mixed 中文 text", L"..."};
    for (const wchar_t* text : texts) {
        const RECT rc = Calc(text, 0);
        // DT_CALCRECT's width equals GetTextExtentPoint32W's for each text, and one line is 16
        // high.
        EXPECT_EQ(rc.right, Extent(text)) << text;
        EXPECT_GT(rc.right, 0);
        EXPECT_EQ(rc.bottom, 16);
        EXPECT_EQ(lastHeight, 16);
    }
    // Characters add up: no kerning between them.
    EXPECT_EQ(Extent(L"中文"), 2 * Extent(L"中"));
    // Doubling "AV" doubles the width, so this pair is not kerned.
    EXPECT_EQ(Extent(L"AVAV"), 2 * Extent(L"AV"));
}

TEST_F(DrawTextTest, PrefixesAndLineBreaks) {
    const struct {
        const wchar_t* text;
        UINT format;
        const wchar_t* sameWidthAs;  // measured with DT_NOPREFIX | DT_SINGLELINE
        int lines;
    } cases[] = {
        {L"&File", 0, L"File", 1},
        {L"a&&b", 0, L"a&b", 1},
        {L"&File", DT_NOPREFIX, L"&File", 1},
        {L"one\r\ntwo", 0, L"one", 2},
        {L"one\ntwo\rthree", 0, L"three", 3},
        {L"ab\r\ncd", DT_SINGLELINE | DT_NOPREFIX, nullptr, 1},
    };
    // '&' is hidden and "&&" shows one '&' unless DT_NOPREFIX is set. CR LF, LF and CR alone each
    // start a new line, and the widest line sets the width, e.g. "three". With DT_SINGLELINE the
    // line break stays on one line.
    for (const auto& c : cases) {
        const RECT rc = Calc(c.text, c.format);
        EXPECT_EQ(rc.bottom, 16 * c.lines) << c.text;
        if (c.sameWidthAs) {
            EXPECT_EQ(rc.right, Calc(c.sameWidthAs, DT_NOPREFIX | DT_SINGLELINE).right) << c.text;
        }
    }
}

TEST_F(DrawTextTest, WordBreakWrapsAtBlanksAndBetweenIdeographs) {
    const int one = Calc(L"aaaa", DT_NOPREFIX).right;
    // The box is one pixel too narrow for "aaaa a", so each word gets its own line: three lines of
    // 16 make 48.
    RECT rc = Calc(L"aaaa aaaa aaaa", DT_WORDBREAK, one + Extent(L" a") - 1);
    EXPECT_EQ(rc.bottom, 48);
    EXPECT_EQ(rc.right, Extent(L"aaaa "));  // a broken line keeps its blank
    // A word wider than the box is not split.
    rc = Calc(L"aaaaaaaaaaaa", DT_WORDBREAK, one);
    EXPECT_EQ(rc.bottom, 16);
    EXPECT_GT(rc.right, one);
    // Ideographs break anywhere.
    const int ideograph = Extent(L"中");
    // A box of two and a half ideographs holds two per line, so six make three lines (48 high) and
    // the width is two ideographs.
    rc = Calc(L"一二三四五六", DT_WORDBREAK, ideograph * 2 + ideograph / 2);
    EXPECT_EQ(rc.bottom, 48);
    EXPECT_EQ(rc.right, ideograph * 2);
    // Without DT_WORDBREAK there is one line however narrow the box.
    EXPECT_EQ(Calc(L"aaaa bbbb cccc", 0, one).bottom, 16);
}

TEST_F(DrawTextTest, EndEllipsisCutsToTheBox) {
    const std::wstring text = L"服务器维护公告 maintenance";
    // Room for the first three characters plus "..." with 2 pixels spare. The cut output must
    // match that prefix plus "..." drawn unclipped, and no ink may pass the box.
    const LONG box = Extent(L"服务器") + Extent(L"...") + 2;
    Canvas painted(300, 20), reference(300, 20);
    Draw(painted, text, RECT{0, 0, box, 20}, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    Draw(reference, L"服务器...", RECT{0, 0, 300, 20}, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_TRUE(painted.SameAs(reference)) << painted.Describe(kWhite);
    EXPECT_LE(InkColumns(painted).second, box);
}

TEST_F(DrawTextTest, OutputIsClippedToTheRectangleUnlessNoClip) {
    const std::wstring text = L"一二三四五六七八";
    // Half is the width of the first four characters. Clipped output ends before it, and DT_NOCLIP
    // output runs past it.
    const LONG half = Extent(L"一二三四");
    {
        Canvas canvas(300, 20);
        Draw(canvas, text, RECT{0, 0, half, 20}, DT_SINGLELINE);
        const auto ink = InkColumns(canvas);
        EXPECT_GE(ink.first, 0);
        EXPECT_LT(ink.second, half);
    }
    {
        Canvas canvas(300, 20);
        Draw(canvas, text, RECT{0, 0, half, 20}, DT_SINGLELINE | DT_NOCLIP);
        EXPECT_GT(InkColumns(canvas).second, half);
    }
    {
        // Rows are clipped too.
        Canvas canvas(300, 20);
        // A 6-high box leaves rows 6..19 without ink.
        Draw(canvas, text, RECT{0, 0, 300, 6}, DT_SINGLELINE);
        EXPECT_EQ(canvas.InkIn(kWhite, 6, 20), 0);
    }
}

TEST_F(DrawTextTest, HorizontalAndVerticalAlignment) {
    const std::wstring text = L"中中";
    const int width = Extent(text);
    const struct {
        UINT format;
        LONG left;  // where the text cell starts in a 200 x 40 box
        LONG top;
    } cases[] = {
        {DT_SINGLELINE, 0, 0},
        {DT_SINGLELINE | DT_CENTER, (200 - width) / 2, 0},
        {DT_SINGLELINE | DT_RIGHT, 200 - width, 0},
        {DT_SINGLELINE | DT_VCENTER, 0, 12},
        {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 200 - width, 24},
    };
    // Each format is compared with plain drawing at the expected cell origin. For example,
    // DT_VCENTER gives (40 - 16) / 2 = 12 and DT_BOTTOM gives 40 - 16 = 24.
    for (const auto& c : cases) {
        Canvas painted(200, 40), reference(200, 40);
        Draw(painted, text, RECT{0, 0, 200, 40}, c.format);
        Draw(reference, text, RECT{c.left, c.top, c.left + width, c.top + 16}, DT_SINGLELINE);
        EXPECT_TRUE(painted.SameAs(reference)) << c.format << "\n" << painted.Describe(kWhite);
    }
}

TEST_F(DrawTextTest, AttributesReturnThePreviousValue) {
    Canvas canvas(1, 1);
    // A new DC starts with black text, a white background and opaque mode, and each setter returns
    // the value it replaces.
    EXPECT_EQ(SetTextColor(canvas.Dc(), RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(canvas.Dc(), RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(canvas.Dc(), RGB(7, 8, 9)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkMode(canvas.Dc(), TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(canvas.Dc(), OPAQUE), TRANSPARENT);
    // SaveDC keeps them.
    const int saved = SaveDC(canvas.Dc());
    SetTextColor(canvas.Dc(), RGB(9, 9, 9));
    RestoreDC(canvas.Dc(), saved);
    // RestoreDC undid the colour set after SaveDC, so the value replaced here is the one set
    // before SaveDC.
    EXPECT_EQ(SetTextColor(canvas.Dc(), 0), RGB(4, 5, 6));
}

TEST_F(DrawTextTest, GlyphsBlendTheTextColourOverTheBackground) {
    Canvas canvas(100, 20);
    SelectObject(canvas.Dc(), font.Get());
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), RGB(255, 0, 0));
    RECT rc{0, 0, 100, 20};
    DrawTextW(canvas.Dc(), L"红色", -1, &rc, 0);
    int ink = 0;
    int darkest = 255;
    // Red text on white in transparent mode: each inked pixel keeps full red, with equal green and
    // blue, i.e. red mixed with white. A darkest green below 64 shows the strokes come close to
    // pure red.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 100; ++x) {
            const COLORREF c = canvas.At(x, y);
            if (c == kWhite) continue;
            ++ink;
            EXPECT_EQ(GetRValue(c), 255);
            EXPECT_EQ(GetGValue(c), GetBValue(c));
            darkest = std::min<int>(darkest, GetGValue(c));
        }
    }
    EXPECT_GT(ink, 20);
    EXPECT_LT(darkest, 64);  // the strokes reach (nearly) the full colour
}

}  // namespace
