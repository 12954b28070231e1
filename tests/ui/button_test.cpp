/*
 * Tests the image button through a hosted form. The fixture creates a 300x100 form window and adds
 * a button at (10,10)-(50,30) whose normal, hover and pressed pictures are each filled with one
 * distinct grey. The tests then send mouse messages through the form's window procedure or call
 * the button's setters directly. Each check paints the button into an off-screen canvas and reads
 * one pixel, which shows which picture is current. A form subclass counts clicks per control, and
 * the text cases compare painted pixels with DrawTextW reference drawings.
 */
#include "tests/ui/canvas.h"
#include "tests/ui/form_host.h"
#include "ui/zu_button.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// White is the Canvas default fill, so any pixel still white after a paint was not drawn on.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Fills a picture with one opaque colour, so a paint shows which one is current.
void MakeImage(CDibImage* image, COLORREF colour, int width = 40, int height = 20) {
    ASSERT_TRUE(image->Create(width, height, 24));
    // Packs the colour as 0xAARRGGBB with full alpha, e.g. RGB(10, 10, 10) becomes 0xFF0A0A0A. A
    // blended paint of an opaque picture then reproduces the colour exactly instead of mixing it
    // with the white canvas.
    const std::uint32_t pixel =
        0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    for (int i = 0; i < width * height; ++i) image->GetPixels()[i] = pixel;
}

// The greys are 10 apart, so one pixel read tells every picture apart.
const COLORREF kNormal = RGB(10, 10, 10);
const COLORREF kHover = RGB(20, 20, 20);
const COLORREF kPressed = RGB(30, 30, 30);
const COLORREF kDisabled = RGB(40, 40, 40);
const COLORREF kCheckedNormal = RGB(50, 50, 50);
const COLORREF kCheckedHover = RGB(60, 60, 60);
const COLORREF kCheckedPressed = RGB(70, 70, 70);

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rectangle is set before the window is created, so the form window gets this 300x100
        // size.
        const RECT size{0, 0, 300, 100};
        form.SetRect(&size);
        ASSERT_TRUE(FormHost::CreateAttached(&form));
        FormHost::ShowAt(&form, 0, 0);
        // Flushes the first paint of the shown window before the button is added and its paints
        // are counted.
        UpdateWindow(form.GetHwnd());
        const RECT rc{10, 10, 50, 30};
        button.SetRect(&rc);
        MakeImage(&button.m_imgNormal, kNormal);
        MakeImage(&button.m_imgHover, kHover);
        MakeImage(&button.m_imgPressed, kPressed);
        // The pictures are made before the button joins the form, so its first paint already has
        // them.
        form.AddControl(&button);
    }
    void TearDown() override { DestroyWindow(form.GetHwnd()); }

    // The colour of the picture the button paints now.
    COLORREF Shown() {
        // The 60x40 canvas covers the button's rectangle. (30, 20) is the centre of the 40x20
        // picture there, so it lies inside the picture whether or not it is stretched.
        Canvas canvas(60, 40);
        button.Paint(canvas.Dc());
        return canvas.At(30, 20);
    }
    void Message(UINT message, int x, int y) {
        // MK_LBUTTON is sent only with a button-down, so moves and button-ups report no button
        // held, as a real mouse would.
        form.WindowProc(form.GetHwnd(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                        MAKELPARAM(x, y));
    }

    CZuForm form;
    // The tests read this button's paints counter to see how many repaints a call caused.
    Counted<CZuButton> button;
};

TEST_F(ButtonTest, DefaultsAndTypeName) {
    CZuButton fresh;
    std::wstring name;
    EXPECT_EQ(*fresh.GetTypeName(&name), L"CZuButton");
    EXPECT_EQ(fresh.m_uFormat, static_cast<UINT>(DT_CENTER));
    EXPECT_FALSE(fresh.m_bAutoWidth);
    EXPECT_TRUE(fresh.m_bBlend);
    EXPECT_TRUE(fresh.m_bStretch);
    EXPECT_EQ(fresh.GetImageWidth(), 0);
    // The fixture button reports its 40x20 picture size, while a fresh button with no pictures
    // reports 0.
    EXPECT_EQ(button.GetImageWidth(), 40);
    EXPECT_EQ(button.GetImageHeight(), 20);
}

// The form passes the mouse on as the application's window procedure would.
class ClickForm : public CZuForm {
public:
    bool OnLButtonDown(WPARAM flags, const POINT* point) override {
        // The base handler runs first, and PressAt then marks the control under the point as
        // pressed.
        CZuForm::OnLButtonDown(flags, point);
        PressAt(flags, point);
        return true;
    }
    bool OnLButtonUp(WPARAM flags, const POINT* point) override {
        // Only a control returned by ReleaseAt earns a click, which the table below expects only
        // when the release lands on the pressed control.
        if (CZuBaseControl* clicked = ReleaseAt(flags, point)) ++clicks[clicked];
        return true;
    }
    // operator[] inserts 0 for a control looked up before any click, so unclicked buttons read as
    // 0.
    std::map<CZuBaseControl*, int> clicks;
};

TEST_F(ButtonTest, MouseSequenceThroughTheForm) {
    const struct {
        UINT message;
        int x;
        int y;
        int state;
        COLORREF shown;
    } steps[] = {
        {WM_MOUSEMOVE, 20, 20, CZuButton::kHover, kHover},
        {WM_MOUSEMOVE, 25, 20, CZuButton::kHover, kHover},
        {WM_MOUSEMOVE, 200, 50, CZuButton::kNormal, kNormal},
        {WM_MOUSEMOVE, 20, 20, CZuButton::kHover, kHover},
        {WM_MOUSELEAVE, 0, 0, CZuButton::kNormal, kNormal},  // replayed at (0, 0)
    };
    // Each message is replayed, then both the stored state and the painted picture are checked.
    // The move to (200, 50) leaves the button and drops it back to normal. The message id and x
    // are streamed out to name the failing step.
    for (const auto& s : steps) {
        Message(s.message, s.x, s.y);
        EXPECT_EQ(button.m_nState, s.state) << s.message << " " << s.x;
        EXPECT_EQ(Shown(), s.shown) << s.message << " " << s.x;
    }
}

TEST(ButtonClick, PressReleaseAndDragAway) {
    ClickForm form;
    const RECT size{0, 0, 300, 100};
    form.SetRect(&size);
    ASSERT_TRUE(FormHost::CreateAttached(&form));
    CZuButton ok, cancel;
    // ok spans x 10..59 and cancel x 100..149, both at y 10..39, so x 120 is over cancel and x 400
    // is outside the 300-wide window.
    const RECT r1{10, 10, 60, 40}, r2{100, 10, 150, 40};
    ok.SetRect(&r1);
    cancel.SetRect(&r2);
    form.AddControl(&ok);
    form.AddControl(&cancel);
    const HWND hwnd = form.GetHwnd();
    const struct {
        UINT message;
        int x;
        int y;
        int okState;
        int okClicks;
        int cancelClicks;
    } steps[] = {
        {WM_MOUSEMOVE, 20, 20, CZuButton::kHover, 0, 0},
        {WM_LBUTTONDOWN, 20, 20, CZuButton::kPressed, 0, 0},
        {WM_LBUTTONUP, 20, 20, CZuButton::kReleased, 1, 0},
        {WM_MOUSEMOVE, 21, 20, CZuButton::kHover, 1, 0},
        {WM_LBUTTONDOWN, 21, 20, CZuButton::kPressed, 1, 0},
        {WM_MOUSEMOVE, 120, 20, CZuButton::kNormal, 1, 0},  // dragged away: normal at once
        {WM_LBUTTONUP, 120, 20, CZuButton::kNormal, 1, 0},  // released elsewhere: no click
        {WM_LBUTTONDOWN, 20, 20, CZuButton::kPressed, 1, 0},
        {WM_MOUSEMOVE, 400, 20, CZuButton::kNormal, 1, 0},  // held outside the window
        {WM_LBUTTONUP, 400, 20, CZuButton::kNormal, 1, 0},
        {WM_LBUTTONDOWN, 120, 20, CZuButton::kNormal, 1, 0},
        {WM_LBUTTONUP, 120, 20, CZuButton::kNormal, 1, 1},
    };
    // Trace of the drag-away: a press at (21, 20) on ok, a move to (120, 20) turns ok normal, and
    // a release there adds no click to either button. The last pair presses and releases on cancel
    // and gives cancel its one click, while ok stays normal.
    for (const auto& s : steps) {
        form.WindowProc(hwnd, s.message, s.message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                        MAKELPARAM(s.x, s.y));
        EXPECT_EQ(ok.m_nState, s.okState) << s.message << " at " << s.x;
        EXPECT_EQ(form.clicks[&ok], s.okClicks) << s.message << " at " << s.x;
        EXPECT_EQ(form.clicks[&cancel], s.cancelClicks) << s.message << " at " << s.x;
    }
    DestroyWindow(hwnd);
}

// A real state change repaints once and a repeat does nothing. A refresh repaints every time but
// leaves the stored state alone, and a change with redraw false stores the state without painting.
TEST_F(ButtonTest, SetStateRepaintsOnlyOnChangeAndRefreshAlwaysRepaints) {
    button.paints = 0;
    button.SetState(CZuButton::kHover, true);
    EXPECT_EQ(button.paints, 1);
    button.SetState(CZuButton::kHover, true);
    EXPECT_EQ(button.paints, 1);
    button.SetState(CZuButton::kRefresh, true);
    EXPECT_EQ(button.paints, 2);
    button.SetState(CZuButton::kRefresh, true);
    EXPECT_EQ(button.paints, 3);
    EXPECT_EQ(button.m_nState, CZuButton::kHover);  // refresh is never stored
    button.SetState(CZuButton::kNormal, false);
    EXPECT_EQ(button.paints, 3);
    EXPECT_EQ(Shown(), kNormal);
}

TEST_F(ButtonTest, MissingStatePictureKeepsThePreviousOne) {
    // With no pressed picture, pressing keeps the hover picture on screen, while a refresh
    // repaints from the normal picture.
    button.m_imgPressed.Destroy();
    button.SetState(CZuButton::kHover, false);
    button.SetState(CZuButton::kPressed, false);
    EXPECT_EQ(Shown(), kHover);
    button.SetState(CZuButton::kRefresh, false);  // a refresh falls back to normal
    EXPECT_EQ(Shown(), kNormal);
}

// Once checked, each state maps to its checked picture. Released shows checked hover, just as
// released shows hover when unchecked.
TEST_F(ButtonTest, CheckedToggleShowsCheckedPicturesInEveryState) {
    MakeImage(&button.m_imgCheckedNormal, kCheckedNormal);
    MakeImage(&button.m_imgCheckedHover, kCheckedHover);
    MakeImage(&button.m_imgCheckedPressed, kCheckedPressed);
    button.SetChecked(true);
    EXPECT_EQ(Shown(), kCheckedNormal);
    const struct {
        int state;
        COLORREF shown;
    } states[] = {
        {CZuButton::kHover, kCheckedHover},    {CZuButton::kPressed, kCheckedPressed},
        {CZuButton::kReleased, kCheckedHover}, {CZuButton::kNormal, kCheckedNormal},
        {CZuButton::kHover, kCheckedHover},
    };
    for (const auto& s : states) {
        button.SetState(s.state, true);
        EXPECT_EQ(Shown(), s.shown) << s.state;
    }
    button.paints = 0;
    button.SetChecked(false);  // the unchecked picture of the current (hover) state, at once
    EXPECT_EQ(button.paints, 1);
    // Unchecking an already unchecked button is no change and causes no repaint.
    button.SetChecked(false);
    EXPECT_EQ(button.paints, 1);
    EXPECT_EQ(Shown(), kHover);
}

// Checked with no checked pictures loaded still paints the ordinary picture of the state.
TEST_F(ButtonTest, CheckedWithoutCheckedPicturesTakesTheUncheckedLook) {
    button.SetChecked(true);
    button.SetState(CZuButton::kPressed, false);
    EXPECT_EQ(Shown(), kPressed);
}

// Disabling paints the disabled picture, or the normal one if none is loaded. It keeps the stored
// hover state and makes the button fail hit tests.
TEST_F(ButtonTest, DisablingPicksTheDisabledPictureOrTheNormalOne) {
    button.SetState(CZuButton::kHover, false);
    button.SetEnabled(false, true);
    EXPECT_EQ(Shown(), kNormal);  // no disabled picture loaded
    EXPECT_EQ(button.m_nState, CZuButton::kHover);
    const POINT inside{20, 20};
    EXPECT_FALSE(button.HitTest(&inside));
    button.SetEnabled(true, true);
    MakeImage(&button.m_imgDisabled, kDisabled);
    button.SetEnabled(false, true);
    EXPECT_EQ(Shown(), kDisabled);
    // Checked: the checked disabled picture, else the checked normal one.
    MakeImage(&button.m_imgCheckedNormal, kCheckedNormal);
    // The flag is set directly, and both SetEnabled calls pass redraw false; Shown paints
    // explicitly each time.
    button.m_bChecked = true;
    button.SetEnabled(false, false);
    EXPECT_EQ(Shown(), kCheckedNormal);
    button.SetEnabled(true, false);
    EXPECT_EQ(Shown(), kCheckedNormal);
}

TEST_F(ButtonTest, DisabledTextIsGreyOverTheNormalPicture) {
    // With every picture gone, only the text is drawn on the white canvas.
    button.m_imgNormal.Destroy();
    button.m_imgHover.Destroy();
    button.m_imgPressed.Destroy();
    const RECT rc{0, 0, 120, 30};
    button.SetRect(&rc);
    button.SetFontSize(16, 16, false);
    button.SetText(L"开始游戏", false);
    button.SetTextColor(RGB(0, 0, 0), false);
    button.SetEnabled(false, false);
    Canvas canvas(120, 30);
    button.Paint(canvas.Dc());
    int ink = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 120; ++x) {
            const COLORREF c = canvas.At(x, y);
            // The white background is skipped. Every inked pixel must have red at 170 or more, a
            // light grey rather than the black set as text colour.
            if (c == kWhite) continue;
            ++ink;
            EXPECT_GE(GetRValue(c), 170);
        }
    }
    EXPECT_GT(ink, 0);
}

TEST_F(ButtonTest, NaturalSizePictureIsCentredVertically) {
    // With stretching off, the 20-high picture is centred in the 30-high rectangle: (30 - 20) / 2
    // = 5, so rows 15..34. It keeps its natural 40 columns, 10..49, so column 50 stays white.
    const RECT rc{10, 10, 80, 40};  // 30 high, picture 20 high
    button.SetRect(&rc);
    button.m_bStretch = false;
    Canvas canvas(100, 50);
    button.Paint(canvas.Dc());
    EXPECT_EQ(canvas.At(10, 14), kWhite);
    EXPECT_EQ(canvas.At(10, 15), kNormal);
    EXPECT_EQ(canvas.At(49, 34), kNormal);
    EXPECT_EQ(canvas.At(50, 20), kWhite);  // natural width
    EXPECT_EQ(canvas.At(10, 35), kWhite);
}

TEST_F(ButtonTest, UnblendedPictureGoesToTheTargetOrigin) {
    // Unblended, the picture lands at the canvas origin, covering (0,0)..(39,19), and not at the
    // button's rectangle.
    button.m_bBlend = false;
    Canvas canvas(60, 40);
    button.Paint(canvas.Dc());
    EXPECT_EQ(canvas.At(0, 0), kNormal);
    EXPECT_EQ(canvas.At(39, 19), kNormal);
    EXPECT_EQ(canvas.At(40, 20), kWhite);
}

TEST_F(ButtonTest, WideTextKeepsItsTailAfterTheEllipsis) {
    button.m_imgNormal.Destroy();
    const RECT rc{0, 0, 90, 24};
    button.SetRect(&rc);
    button.m_uFormat = 0;
    button.SetFontSize(14, 14, false);
    button.SetText(L"一二三四五六七八九十甲乙丙", false);
    button.SetTextColor(RGB(0, 0, 0), false);
    // Keeps the last three characters visible after the ellipsis.
    button.SetEllipsisTail(3);
    Canvas painted(100, 24);
    button.Paint(painted.Dc());
    const std::wstring text = button.m_strText;
    const std::wstring tail = L"甲乙丙";
    int found = -1;
    // Tries prefix lengths from 0 upward and stops at the first whose reference drawing matches
    // the painted pixels. The reference centres a line of the measured height in the 24-high box,
    // which is how the painted label is expected to place it.
    for (size_t i = 0; i < text.size() && found < 0; ++i) {
        const std::wstring candidate = text.substr(0, i) + L"..." + tail;
        Canvas reference(100, 24);
        DrawReference(reference, button.m_hFont.Get(), RGB(0, 0, 0), candidate, rc,
                      MeasureText(button.m_hFont.Get(), candidate).cy, 0);
        if (reference.SameAs(painted)) found = static_cast<int>(i);
    }
    // On failure, the painted ink map is printed as rows of '#' and '.'.
    ASSERT_GE(found, 0) << painted.Describe(kWhite);
    // The matched cut must be wide enough that the candidate plus 16 pixels overflows the 90-pixel
    // box.
    EXPECT_GT(MeasureText(button.m_hFont.Get(), text.substr(0, found) + L"..." + tail).cx + 16, 90);
}

}  // namespace
