/*
 * Tests CZuLabel by painting it on a Canvas and comparing the pixels with DrawReference output
 * made with the label's own font, colour, rectangle and format, so a test learns what was drawn
 * from pixels rather than fields. The fixture creates a 400×300 form per test, and Configure gives
 * a label its text, face, size and ink and adds it there. FindCut and FindLine try prefixes of the
 * text until a reference matches, which yields the ellipsis cut and each multi-line row; the cut
 * is then checked against measured widths and a 16-pixel reserve. Other tests read fields
 * directly: font sizing, setters, width caching, hover and font lifetime.
 */
#include "tests/ui/canvas.h"
#include "tests/ui/form_host.h"
#include "ui/zu_label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Used as the background in InkIn, Describe and the pixel loops: any other colour counts as ink.
constexpr COLORREF kWhite = RGB(255, 255, 255);
// An ink different from the initial text colour 0, so setting it counts as a change.
constexpr COLORREF kInk = RGB(0, 0, 128);

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        const RECT size{0, 0, 400, 300};
        form.SetRect(&size);
        ASSERT_TRUE(FormHost::CreateAttached(&form));
    }
    // The form is a member and still alive here, so the window is destroyed while still routed.
    void TearDown() override { DestroyWindow(form.GetHwnd()); }

    // A label with text, face and height set, added to the form.
    void Configure(CZuLabel* label, const std::wstring& text, int height, const RECT& rc,
                   const wchar_t* face = L"宋体") {
        label->SetFontFace(face, false);
        // The height is passed twice: a non-zero second argument is used as given, so no face gets
        // its size adjusted.
        label->SetFontSize(height, height, false);
        label->SetText(text.c_str(), false);
        label->SetTextColor(kInk, false);
        label->SetRect(&rc);
        form.AddControl(label);
    }

    // The first k such that the label's single line shows text[0:k] + "...".
    static int FindCut(const Canvas& painted, CZuLabel& label, const std::wstring& text,
                       int lineHeight) {
        // Tried from the shortest prefix up; the whole text is never tried, and -1 means no prefix
        // matched.
        for (size_t k = 0; k < text.size(); ++k) {
            Canvas reference(painted.Width(), painted.Height());
            DrawReference(reference, label.m_hFont.Get(), kInk, text.substr(0, k) + L"...",
                          label.m_rcControl, lineHeight, label.m_uFormat);
            if (reference.SameAs(painted)) return static_cast<int>(k);
        }
        return -1;
    }

    CZuForm form;
};

TEST_F(LabelTest, DefaultsAndTypeName) {
    CZuLabel label;
    std::wstring name;
    EXPECT_EQ(*label.GetTypeName(&name), L"CZuLabel");
    EXPECT_EQ(label.m_nFontHeight, 12);
    EXPECT_EQ(label.m_strFontFace, L"宋体");
    EXPECT_TRUE(label.m_bAutoWidth);
    EXPECT_EQ(label.m_nTextWidth, -1);
    EXPECT_EQ(label.m_nLineSpacing, 10);
    EXPECT_EQ(label.m_clrDisabled, RGB(170, 170, 170));
    EXPECT_FALSE(label.m_hFont);
    EXPECT_FALSE(label.m_bFontDirty);
}

// A zero second argument lets the face adjust the size: 31 becomes 26 for the adjusted face only
// and stays 31 for the others, while a non-zero one is used as given.
TEST_F(LabelTest, FontSizeAdjustsOnlyTheSmallerLookingFace) {
    const struct {
        const wchar_t* face;
        int size;
        int height;
        int expected;
    } cases[] = {
        {L"微软雅黑", 31, 0, 26},        {L"宋体", 31, 0, 31},
        {L"微软雅黑", 31, 20, 20},       {L"宋体", 31, 20, 20},
        {L"Microsoft YaHei", 31, 0, 31},  // only the exact face name
    };
    for (const auto& c : cases) {
        CZuLabel label;
        label.SetFontFace(c.face, false);
        label.SetFontSize(c.size, c.height, false);
        EXPECT_EQ(label.m_nFontHeight, c.expected) << c.size << "/" << c.height;
        EXPECT_TRUE(label.m_bFontDirty);
    }
    CZuLabel label;
    label.SetFontSize(31, 0, false);
    label.SetFontFace(L"微软雅黑", false);  // no adjustment afterwards
    EXPECT_EQ(label.m_nFontHeight, 31);
}

TEST_F(LabelTest, SettersReserveRoomForAutoWidthAndFormatTurnsItOff) {
    CZuLabel label;
    const RECT rc{20, 5, 30, 25};
    label.SetRect(&rc);
    label.SetText(L"x", false);
    // Auto width on: the setter widens the rectangle to left + 800 = 820, and SetFontFace does the
    // same after right is reset to 30.
    EXPECT_EQ(label.m_rcControl.right, 820);
    label.m_rcControl.right = 30;
    label.SetFontFace(L"宋体", false);
    EXPECT_EQ(label.m_rcControl.right, 820);
    label.SetFormat(0);
    EXPECT_TRUE(label.m_bAutoWidth);
    label.SetFormat(DT_CENTER);
    // A non-zero format turns auto width off, and afterwards SetText leaves the right edge alone.
    EXPECT_FALSE(label.m_bAutoWidth);
    label.m_rcControl.right = 30;
    label.SetText(L"y", false);
    EXPECT_EQ(label.m_rcControl.right, 30);
}

TEST_F(LabelTest, ColourAndBoldSettersChangeOnlyOnDifference) {
    CZuLabel label;
    label.SetTextColor(0, false);  // equal to the initial colour: nothing
    EXPECT_FALSE(label.m_bFontDirty);
    label.SetTextColor(kInk, false);
    EXPECT_TRUE(label.m_bFontDirty);
    label.m_bFontDirty = false;
    label.SetBold(false, false);
    EXPECT_FALSE(label.m_bFontDirty);
    label.SetBold(true, false);
    EXPECT_EQ(label.m_nWeight, FW_BOLD);
    label.SetBkColor(0, true);  // same colour: the opaque flag stays off
    EXPECT_FALSE(label.m_bOpaque);
    label.SetBkColor(RGB(1, 2, 3), true);
    EXPECT_TRUE(label.m_bOpaque);
}

TEST_F(LabelTest, AutoWidthBecomesTheMeasuredWidthAtFirstPaint) {
    CZuLabel label;
    Configure(&label, L"abc", 16, RECT{10, 10, 10, 40});
    label.SetText(L"abc", false);
    // The 810 reserved by SetText lasts only until the first Paint, which shrinks the width to the
    // measured text.
    EXPECT_EQ(label.m_rcControl.right, 810);
    Canvas canvas(400, 60);
    label.Paint(canvas.Dc());
    const SIZE text = MeasureText(label.m_hFont.Get(), L"abc");
    EXPECT_GT(text.cx, 0);
    EXPECT_EQ(label.m_rcControl.right - label.m_rcControl.left, text.cx);
    EXPECT_EQ(label.GetTextWidth(), text.cx);
}

TEST_F(LabelTest, AutoWidthWithMaximumShowsOnlyTheEllipsis) {
    CZuLabel label;
    Configure(&label, L"a rather long caption", 16, RECT{5, 5, 5, 35});
    // Width capped at 10: no prefix fits beside the ellipsis, so FindCut must find k = 0, "..."
    // alone.
    label.SetAutoWidth(true, 10);
    Canvas painted(200, 40);
    label.Paint(painted.Dc());
    EXPECT_EQ(label.m_rcControl.right - label.m_rcControl.left, 10);
    EXPECT_EQ(FindCut(painted, label, label.m_strText, MeasureText(label.m_hFont.Get(), L"a").cy),
              0)
        << painted.Describe(kWhite);
    EXPECT_EQ(label.GetTextWidth(), 10);  // the cache is capped too
}

TEST_F(LabelTest, NarrowLabelCutsWithTheLongestPrefixThatLeavesTheReserve) {
    const struct {
        const wchar_t* face;
        const wchar_t* text;
        LONG width;
    } cases[] = {
        {L"宋体", L"Latin text that is far too long", 120},
        {L"微软雅黑", L"欢迎来到游戏世界，请选择服务器登录", 110},
        {L"宋体", L"中文与Latin混排的标题文字", 90},
        {L"宋体", L"abcdef", 8},  // narrower than "..." + reserve: only "..."
    };
    for (const auto& c : cases) {
        CZuLabel label;
        Configure(&label, c.text, 16, RECT{0, 0, c.width, 30}, c.face);
        // Auto width off keeps each table width, so longer text must be cut.
        label.SetAutoWidth(false, 0);
        Canvas painted(200, 30);
        label.Paint(painted.Dc());
        const int lineHeight = MeasureText(label.m_hFont.Get(), c.text).cy;
        // k is the prefix drawn before "..."; the two checks below tie it to the 16-pixel reserve.
        const int k = FindCut(painted, label, c.text, lineHeight);
        ASSERT_GE(k, 0) << "no prefix matches for " << c.width << "\n" << painted.Describe(kWhite);
        const std::wstring text = c.text;
        const SIZE shown = MeasureText(label.m_hFont.Get(), text.substr(0, k) + L"...");
        // The drawn candidate is the first one that leaves less than 16 pixels...
        EXPECT_GT(shown.cx + 16, c.width) << k;
        // ...so the one before it still left them.
        if (k > 0) {
            const SIZE before = MeasureText(label.m_hFont.Get(), text.substr(0, k - 1) + L"...");
            EXPECT_LE(before.cx + 16, c.width) << k;
        }
    }
}

TEST_F(LabelTest, TextThatFitsIsDrawnWholeAndCentredVertically) {
    CZuLabel label;
    Configure(&label, L"登录 Login", 14, RECT{4, 0, 300, 40});
    label.SetAutoWidth(false, 0);
    Canvas painted(320, 40), reference(320, 40);
    label.Paint(painted.Dc());
    // The reference is the whole text in the label's rectangle with format 0, so the label must
    // draw it uncut.
    DrawReference(reference, label.m_hFont.Get(), kInk, label.m_strText, label.m_rcControl,
                  MeasureText(label.m_hFont.Get(), label.m_strText).cy, 0);
    EXPECT_TRUE(painted.SameAs(reference)) << painted.Describe(kWhite);
    EXPECT_GT(painted.InkIn(kWhite, 0, 40), 0);
    // Centred: nothing in the top and bottom bands the line leaves free.
    EXPECT_EQ(painted.InkIn(kWhite, 0, 8), 0);
    EXPECT_EQ(painted.InkIn(kWhite, 32, 40), 0);
}

// The line that a multi-line label shows in `band`: the largest k > start such that
// the band equals text[start:k] (+ "..." when asked, replacing its last character).
// Largest, because a line that ends in a blank looks the same without it.
int FindLine(const Canvas& painted, CZuLabel& label, const std::wstring& text, size_t start,
             RECT band, bool ellipsis) {
    for (size_t k = text.size(); k > start; --k) {
        std::wstring line = text.substr(start, k - start);
        // With ellipsis the candidate's last character gives way to "...", as the label draws its
        // final row.
        if (ellipsis) line = line.substr(0, line.size() - 1) + L"...";
        Canvas reference(painted.Width(), painted.Height());
        DrawReference(reference, label.m_hFont.Get(), kInk, line, band, band.bottom - band.top,
                      label.m_uFormat);
        // Only the band's rows are compared, so other lines do not disturb the match.
        if (reference.SameAs(painted, band.top, band.bottom)) return static_cast<int>(k);
    }
    return -1;
}

TEST_F(LabelTest, MultiLineBreaksBetweenCharactersAndEndsTheLastLineWithEllipsis) {
    const wchar_t* texts[] = {
        L"服务器维护公告：今晚二十二点至二十四点停机维护，请各位玩家提前下线，感谢支持",
        L"Server maintenance tonight from ten to midnight, please log off early. Thanks!",
    };
    for (const wchar_t* text : texts) {
        CZuLabel label;
        Configure(&label, text, 15, RECT{0, 0, 150, 50});
        label.SetAutoWidth(false, 0);
        label.m_bMultiLine = true;
        Canvas painted(160, 60);
        label.Paint(painted.Dc());
        const int lineHeight = MeasureText(label.m_hFont.Get(), L"中").cy;
        ASSERT_EQ(lineHeight, 15);  // a positive height is the cell height
        // (50 + 10) / (15 + 10) = 2 lines, the second one 25 pixels lower.
        const int first = FindLine(painted, label, text, 0, RECT{0, 0, 150, 15}, false);
        ASSERT_GT(first, 0) << painted.Describe(kWhite);
        const std::wstring whole = text;
        // The first row runs through the character that first makes width + 16 exceed 150; one
        // character fewer still kept the reserve.
        EXPECT_GT(MeasureText(label.m_hFont.Get(), whole.substr(0, first)).cx + 16, 150);
        EXPECT_LE(MeasureText(label.m_hFont.Get(), whole.substr(0, first - 1)).cx + 16, 150);
        // Rows 15 to 25 are the 10-pixel line spacing and must stay empty.
        EXPECT_EQ(painted.InkIn(kWhite, 15, 25), 0);
        const int second = FindLine(painted, label, text, first, RECT{0, 25, 150, 40}, true);
        EXPECT_GT(second, first) << painted.Describe(kWhite);
        // No third row: the second, ending in the ellipsis, is the last.
        EXPECT_EQ(painted.InkIn(kWhite, 40, 60), 0);
    }
}

TEST_F(LabelTest, MultiLineTextThatFitsStaysOnOneLine) {
    CZuLabel label;
    Configure(&label, L"短文本 short", 15, RECT{0, 0, 200, 50});
    label.SetAutoWidth(false, 0);
    label.m_bMultiLine = true;
    Canvas painted(220, 60);
    label.Paint(painted.Dc());
    // The whole text is found on the first row, and nothing is drawn below it.
    EXPECT_EQ(FindLine(painted, label, label.m_strText, 0, RECT{0, 0, 200, 15}, false),
              static_cast<int>(label.m_strText.size()));
    EXPECT_EQ(painted.InkIn(kWhite, 15, 60), 0);
}

TEST_F(LabelTest, MultiLineWithoutRoomForALineDrawsNothing) {
    CZuLabel label;
    Configure(&label, L"nothing fits", 15, RECT{0, 0, 200, 4});
    label.SetAutoWidth(false, 0);
    // With no spacing, (4 + 0) / (15 + 0) = 0 rows fit.
    label.m_nLineSpacing = 0;
    label.m_bMultiLine = true;
    Canvas painted(220, 30);
    label.Paint(painted.Dc());
    EXPECT_EQ(painted.InkIn(kWhite, 0, 30), 0);
}

TEST_F(LabelTest, DisabledTextUsesTheDisabledColour) {
    CZuLabel label;
    Configure(&label, L"禁用 Disabled", 16, RECT{0, 0, 200, 30});
    // Disabling switches the drawn text to m_clrDisabled.
    label.SetEnabled(false, false);
    Canvas painted(220, 30);
    label.Paint(painted.Dc());
    int ink = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 220; ++x) {
            const COLORREF c = painted.At(x, y);
            if (c == kWhite) continue;
            ++ink;
            // Grey between the text colour and the white background, never darker.
            EXPECT_EQ(GetRValue(c), GetGValue(c));
            EXPECT_EQ(GetGValue(c), GetBValue(c));
            EXPECT_GE(GetRValue(c), 170);
        }
    }
    EXPECT_GT(ink, 0);
}

TEST_F(LabelTest, OpaqueBackgroundFillsTheTextCells) {
    CZuLabel label;
    // A leading blank keeps glyph ink out of the column that is checked.
    Configure(&label, L" 背景", 16, RECT{0, 0, 200, 30});
    label.SetAutoWidth(false, 0);
    label.SetBkColor(RGB(255, 0, 0), true);
    Canvas painted(220, 30);
    label.Paint(painted.Dc());
    const SIZE text = MeasureText(label.m_hFont.Get(), L" 背景");
    int red = 0;
    // Column 1 holds the leading blank's cell, so its red count is the filled height, which must
    // equal the line height.
    for (int y = 0; y < 30; ++y) red += painted.At(1, y) == RGB(255, 0, 0);
    EXPECT_EQ(red, text.cy);
    // Just past the text width the rectangle stays white: the fill covers the text cells, not the
    // whole 200-pixel width.
    EXPECT_EQ(painted.At(text.cx + 2, 15), kWhite);
}

TEST_F(LabelTest, HiddenLabelDrawsNothing) {
    CZuLabel label;
    Configure(&label, L"hidden", 16, RECT{0, 0, 200, 30});
    label.SetVisible(false, false);
    Canvas painted(220, 30);
    label.Paint(painted.Dc());
    EXPECT_EQ(painted.InkIn(kWhite, 0, 30), 0);
}

TEST_F(LabelTest, TextWidthIsCachedUntilTheTextChanges) {
    CZuLabel label;
    Configure(&label, L"宽度", 16, RECT{0, 0, 10, 30});
    const int width = label.GetTextWidth();
    EXPECT_EQ(width, MeasureText(label.m_hFont.Get(), L"宽度").cx);
    label.SetFontSize(30, 30, false);  // no new measurement
    EXPECT_EQ(label.GetTextWidth(), width);
    // Setting even the same text drops the cached width, which is then remeasured with the larger
    // font.
    label.SetText(L"宽度", false);
    EXPECT_GT(label.GetTextWidth(), width);
}

TEST_F(LabelTest, HoverEffectSwitchesColourAndUnderline) {
    Counted<CZuLabel> label;
    Configure(&label, L"忘记密码", 12, RECT{10, 10, 80, 30});
    label.SetHoverColors(RGB(1, 1, 1), RGB(2, 2, 2), false);
    label.SetHoverUnderline(0, 1, false);
    const POINT over{20, 20}, away{200, 200};
    // Each step repeats once, so a repeated move over or away must not toggle the state back.
    const struct {
        POINT point;
        bool hovering;
        COLORREF colour;
        int underline;
    } steps[] = {
        {over, true, RGB(2, 2, 2), 1},
        {over, true, RGB(2, 2, 2), 1},
        {away, false, RGB(1, 1, 1), 0},
        {away, false, RGB(1, 1, 1), 0},
    };
    for (const auto& s : steps) {
        // The first hover colour applies away from the label and the second over it; underline
        // goes from 0 to 1 and back.
        label.OnMouseMove(0, &s.point);
        EXPECT_EQ(label.m_bHovering, s.hovering);
        EXPECT_EQ(label.m_clrText, s.colour);
        EXPECT_EQ(label.m_nUnderline, s.underline);
    }
}

// A font handle names a live font while GetObjectW can describe it.
bool FontAlive(HFONT font) {
    LOGFONTW described{};
    return GetObjectW(font, sizeof(described), &described) != 0;
}

TEST_F(LabelTest, FontIsBuiltOnceAndReleasedWithTheLabel) {
    HFONT built = nullptr;
    {
        CZuLabel label;
        Configure(&label, L"字体", 16, RECT{0, 0, 100, 30});
        Canvas canvas(120, 30);
        label.Paint(canvas.Dc());
        built = label.m_hFont.Get();
        ASSERT_NE(built, nullptr);
        label.Paint(canvas.Dc());
        EXPECT_EQ(label.m_hFont.Get(), built);  // nothing changed: same font
        EXPECT_TRUE(FontAlive(built));
        // A setter marks the font stale; the next Paint builds a new one and deletes the old.
        label.SetBold(true, false);
        label.Paint(canvas.Dc());
        ASSERT_NE(label.m_hFont.Get(), built);
        EXPECT_FALSE(FontAlive(built));  // the replaced font is gone
        built = label.m_hFont.Get();
        EXPECT_TRUE(FontAlive(built));
        // An adopted font belongs to the label as well.
        HFONT adopted =
            CreateFontW(20, 0, 0, 0, 0, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"宋体");
        // SetFont deletes the label's own font and takes ownership of the adopted one.
        label.SetFont(adopted);
        EXPECT_FALSE(FontAlive(built));
        built = adopted;
    }
    // Leaving the scope deleted the adopted font along with the label.
    EXPECT_FALSE(FontAlive(built));
}

}  // namespace
