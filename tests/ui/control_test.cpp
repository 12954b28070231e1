#include "tests/ui/form_host.h"
#include "ui/zu_control.h"
#include "ui/zu_form.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlHitTest, EdgesAndStates) {
    const struct {
        POINT point;
        bool visible;
        bool enabled;
        bool hit;
    } cases[] = {
        {{10, 20}, true, true, true},    // left-top corner is inside
        {{49, 59}, true, true, true},    // last pixel inside
        {{50, 30}, true, true, false},   // right edge is outside
        {{30, 60}, true, true, false},   // bottom edge is outside
        {{9, 30}, true, true, false},    // left of the rectangle
        {{30, 19}, true, true, false},   // above the rectangle
        {{30, 30}, false, true, false},  // hidden
        {{30, 30}, true, false, false},  // disabled
        {{-5, -5}, true, true, false},
    };
    for (const auto& c : cases) {
        CZuBaseControl control;
        const RECT rc{10, 20, 50, 60};
        control.SetRect(&rc);
        control.m_bVisible = c.visible;
        control.m_bEnabled = c.enabled;
        EXPECT_EQ(control.HitTest(&c.point), c.hit) << c.point.x << "," << c.point.y << " visible "
                                                    << c.visible << " enabled " << c.enabled;
    }
}

TEST(ControlDefaults, FieldsStartAsDocumented) {
    CZuBaseControl control;
    RECT rc{1, 1, 1, 1};
    control.GetRect(&rc);
    EXPECT_EQ(rc.left | rc.top | rc.right | rc.bottom, 0);
    std::wstring name;
    EXPECT_EQ(*control.GetTypeName(&name), L"CZuBaseControl");
    EXPECT_EQ(control.m_hCursor, LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_TRUE(control.m_bVisible);
    EXPECT_TRUE(control.m_bEnabled);
    EXPECT_FALSE(control.m_bSelectiveRefresh);
    EXPECT_FALSE(control.m_bPostPaint);
    EXPECT_EQ(control.m_hOwnerWnd, nullptr);
    const POINT p{0, 0};
    EXPECT_FALSE(control.OnLButtonDown(0, &p));
    EXPECT_FALSE(control.OnLButtonUp(0, &p));
    EXPECT_FALSE(control.OnMouseMove(0, &p));
    EXPECT_FALSE(control.OnLButtonDblClk(0, &p));
    EXPECT_FALSE(control.OnMouseWheel(0, &p));
}

TEST(ControlRelayout, UnanchoredOnlyMovesByOffset) {
    CZuBaseControl control;
    const RECT rc{10, 20, 50, 60};
    control.SetRect(&rc);
    const RECT margins{1, 2, 3, 4};
    control.SetMargins(&margins);  // not anchored: stored only
    control.Relayout(nullptr);
    RECT out{};
    control.GetRect(&out);
    EXPECT_EQ(out.left, 10);
    EXPECT_EQ(out.bottom, 60);
    const POINT offset{5, -7};
    control.Relayout(&offset);
    control.GetRect(&out);
    EXPECT_EQ(out.left, 15);
    EXPECT_EQ(out.top, 13);
    EXPECT_EQ(out.right, 55);
    EXPECT_EQ(out.bottom, 53);
}

TEST(ControlRelayout, RightAnchorCountsFromTheClientRightEdge) {
    CZuForm form;
    const RECT size{0, 0, 300, 200};
    form.SetRect(&size);
    ASSERT_TRUE(FormHost::CreateAttached(&form));
    CZuBaseControl control;
    control.m_strAnchor = L"right";
    // Before the control has a window the anchor cannot be applied.
    const RECT margins{40, 5, 10, 25};
    control.SetMargins(&margins);
    RECT out{};
    EXPECT_EQ(control.GetRect(&out)->right, 0);
    form.AddControl(&control);
    control.SetMargins(&margins);
    control.GetRect(&out);
    EXPECT_EQ(out.left, 260);
    EXPECT_EQ(out.top, 5);
    EXPECT_EQ(out.right, 290);
    EXPECT_EQ(out.bottom, 25);
    // An offset applies after the anchoring.
    const POINT offset{1, 1};
    control.Relayout(&offset);
    control.GetRect(&out);
    EXPECT_EQ(out.left, 261);
    EXPECT_EQ(out.top, 6);
    // Only the exact keyword anchors.
    control.m_strAnchor = L"Right";
    control.Relayout(nullptr);
    EXPECT_EQ(control.GetRect(&out)->left, 261);
    form.Close();
}

TEST(ControlInvalidate, RepaintsOnlyOnChangeAndAtOnce) {
    CZuForm form;
    const RECT size{0, 0, 100, 100};
    form.SetRect(&size);
    ASSERT_TRUE(FormHost::CreateAttached(&form));
    FormHost::ShowAt(&form, 0, 0);
    UpdateWindow(form.GetHwnd());
    Counted<CZuBaseControl> control;
    const RECT rc{10, 10, 30, 30};
    control.SetRect(&rc);
    form.AddControl(&control);
    control.paints = 0;

    control.SetVisible(true, true);  // unchanged: nothing
    EXPECT_EQ(control.paints, 0);
    control.SetEnabled(false, false);  // changed, no redraw asked
    EXPECT_EQ(control.paints, 0);
    control.SetEnabled(true, true);
    EXPECT_EQ(control.paints, 1);  // painted before the call returned
    control.SetVisible(false, true);
    EXPECT_EQ(control.paints, 2);  // the hidden control is still asked and paints nothing

    // Posted repaint: nothing until the message is dispatched, and then the
    // control's rectangle is what the paint may draw on.
    control.m_bPostPaint = true;
    control.SetVisible(true, true);
    EXPECT_EQ(control.paints, 2);
    RECT invalid{};
    ASSERT_TRUE(GetUpdateRect(form.GetHwnd(), &invalid, FALSE));
    EXPECT_EQ(invalid.left, rc.left);
    EXPECT_EQ(invalid.top, rc.top);
    EXPECT_EQ(invalid.right, rc.right);
    EXPECT_EQ(invalid.bottom, rc.bottom);
    MSG msg;
    while (PeekMessageW(&msg, form.GetHwnd(), WM_PAINT, WM_PAINT, PM_REMOVE)) {
        DispatchMessageW(&msg);
    }
    EXPECT_GE(control.paints, 3);
    EXPECT_FALSE(GetUpdateRect(form.GetHwnd(), &invalid, FALSE));
    form.Close();
}

// True when the thread's queue holds a WM_PAINT that names no window. Windows
// with pending paints are looked at too (a paint is not removed from the queue
// while the window stays invalid), so the search is bounded.
bool ThreadPaintQueued() {
    MSG msg;
    for (int i = 0; i < 50 && PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) {
        if (msg.hwnd == nullptr) return true;
        DispatchMessageW(&msg);
    }
    return false;
}

TEST(ControlInvalidate, WithoutWindowDoesNothing) {
    ThreadPaintQueued();
    Counted<CZuBaseControl> control;
    control.SetEnabled(false, true);
    control.m_bPostPaint = true;
    control.SetEnabled(true, true);
    EXPECT_FALSE(ThreadPaintQueued());
    EXPECT_EQ(control.paints, 0);
}

}  // namespace
