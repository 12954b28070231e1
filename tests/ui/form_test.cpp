/*
 * Tests CZuForm on real windows made through FormHost. The fixture's Open sets the form's size,
 * creates and routes its window, and records the handle. TearDown destroys each recorded handle
 * unrouted, because the forms were locals of the test body. The tests drive WindowProc and the
 * form's methods directly and check which virtual handlers run and which control is hit, the one
 * added last winning where controls overlap. They also check how border zones map to cursors and
 * sizing edges, and where parking, centring, closing and resizing leave the window.
 */
#include "tests/ui/form_host.h"
#include "ui/zu_button.h"
#include "ui/zu_form.h"

#ifndef _WIN32
#include <port/test/headless.h>
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records which virtual operations the window procedure reached.
class RecordingForm : public CZuForm {
public:
    bool OnLButtonDown(WPARAM, const POINT* p) override { return Log(L"down", p); }
    bool OnLButtonUp(WPARAM, const POINT* p) override { return Log(L"up", p); }
    bool OnMouseMove(WPARAM, const POINT* p) override { return Log(L"move", p); }
    bool OnLButtonDblClk(WPARAM, const POINT* p) override { return Log(L"dblclk", p); }
    bool OnMouseWheel(WPARAM, const POINT* p) override { return Log(L"wheel", p); }
    bool OnMouseHover(WPARAM, const POINT* p) override { return Log(L"hover", p); }
    bool OnMouseLeave(WPARAM, const POINT* p) override { return Log(L"leave", p); }
    void OnMove() override { Log(L"onmove", nullptr); }
    void OnSize() override { Log(L"size", nullptr); }
    void OnActivate() override { Log(L"activate", nullptr); }
    bool Close() override { return Log(L"close", nullptr); }
    void Paint(HDC) override { Log(L"paint", nullptr); }

    // Returns true so every overridden handler reports handling; handlers without a point pass
    // null and leave last as it was.
    bool Log(const wchar_t* what, const POINT* p) {
        calls.push_back(what);
        if (p) last = *p;
        return true;
    }
    std::vector<std::wstring> calls;
    POINT last{-1, -1};
};

class FormTest : public ::testing::Test {
protected:
    // A failed ASSERT_TRUE returns from Open only: the test body goes on with a form that has no
    // window and no recorded handle.
    void Open(CZuForm* form, LONG width = 300, LONG height = 200) {
        const RECT size{0, 0, width, height};
        form->SetRect(&size);
        ASSERT_TRUE(FormHost::CreateAttached(form));
        opened.push_back(form->GetHwnd());
    }
    // The forms were locals of the test body and are gone by now.
    void TearDown() override {
        for (HWND hwnd : opened) FormHost::DestroyDetached(hwnd);
    }
    std::vector<HWND> opened;
};

TEST_F(FormTest, WindowProcDispatchesTheTableAndNothingElse) {
    RecordingForm form;
    Open(&form);
    const HWND hwnd = form.GetHwnd();
    // WM_MOUSEWHEEL carries screen coordinates, so client point (40, 50) is converted for lParam;
    // the row still expects (40, 50), so WindowProc must convert back to client coordinates.
    POINT screen{40, 50};
    ClientToScreen(hwnd, &screen);
    // Each row gives a message, its parameters, the one handler expected (null for none),
    // WindowProc's return and the point that handler should see. Handled messages return 0 and
    // unhandled ones 1, WA_INACTIVE in the low word calls nothing, and WM_MOUSELEAVE passes (0, 0)
    // whatever lParam holds.
    const struct {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const wchar_t* call;  // null: nothing called
        LRESULT result;
        POINT point;
    } cases[] = {
        {WM_MOVE, 0, 0, L"onmove", 0, {}},
        {WM_SIZE, 0, 0, L"size", 0, {}},
        {WM_ACTIVATE, WA_ACTIVE, 0, L"activate", 0, {}},
        {WM_ACTIVATE, WA_CLICKACTIVE, 0, L"activate", 0, {}},
        {WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0, nullptr, 0, {}},
        {WM_CLOSE, 0, 0, L"close", 0, {}},
        {WM_PAINT, 0, 0, L"paint", 0, {}},
        {WM_MOUSEMOVE, 0, MAKELPARAM(12, 34), L"move", 0, {12, 34}},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6), L"down", 0, {5, 6}},
        {WM_LBUTTONUP, 0, MAKELPARAM(7, 8), L"up", 0, {7, 8}},
        {WM_LBUTTONDBLCLK, 0, MAKELPARAM(9, 10), L"dblclk", 0, {9, 10}},
        {WM_MOUSEWHEEL, 0, MAKELPARAM(screen.x, screen.y), L"wheel", 0, {40, 50}},
        {WM_MOUSEHOVER, 0, MAKELPARAM(3, 4), L"hover", 0, {3, 4}},
        {WM_MOUSELEAVE, 0, MAKELPARAM(70, 80), L"leave", 0, {0, 0}},
        {WM_KEYDOWN, VK_RETURN, 0, nullptr, 1, {}},
        {WM_RBUTTONDOWN, 0, MAKELPARAM(1, 1), nullptr, 1, {}},
        {WM_USER + 1224, 0, 0, nullptr, 1, {}},
    };
    for (const auto& c : cases) {
        // Reset per row so a call or point left by the previous row cannot satisfy this one.
        form.calls.clear();
        form.last = POINT{-1, -1};
        EXPECT_EQ(form.WindowProc(hwnd, c.message, c.wParam, c.lParam), c.result) << c.message;
        if (c.call) {
            ASSERT_EQ(form.calls.size(), 1u) << c.message;
            EXPECT_EQ(form.calls[0], c.call);
            // An all-zero point means there is no point to check, except for WM_MOUSELEAVE, whose
            // expected point is (0, 0) itself.
            if (c.point.x || c.point.y || c.message == WM_MOUSELEAVE) {
                EXPECT_EQ(form.last.x, c.point.x) << c.message;
                EXPECT_EQ(form.last.y, c.point.y) << c.message;
            }
        } else {
            EXPECT_TRUE(form.calls.empty()) << c.message;
        }
    }
}

TEST_F(FormTest, CreateTwiceKeepsTheFirstWindowAndTheGameTitle) {
    CZuForm form;
    Open(&form, 320, 240);
    const HWND first = form.GetHwnd();
    // A second Create on a form that already has a window returns true without making another one.
    EXPECT_TRUE(form.Create(FormHost::ClassName(), L"other", FormHost::Instance(), nullptr));
    EXPECT_EQ(form.GetHwnd(), first);
    wchar_t title[32] = {};
    GetWindowTextW(first, title, 32);
    // The title is the one the form sets itself, not either title passed to Create.
    EXPECT_STREQ(title, L"Morvale");
    RECT client{};
    GetClientRect(first, &client);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 240);
    EXPECT_EQ(GetWindowLongPtrW(first, GWL_STYLE) & WS_POPUP, WS_POPUP);
}

TEST_F(FormTest, CreateFailsWithoutAClass) {
    CZuForm form;
    // With no such class registered Create fails, the handle stays null and ShowCentered refuses
    // to show.
    EXPECT_FALSE(form.Create(L"NoSuchClassAnywhere", L"x", FormHost::Instance(), nullptr));
    EXPECT_EQ(form.GetHwnd(), nullptr);
    EXPECT_FALSE(form.ShowCentered(SW_SHOW));
}

TEST_F(FormTest, TopmostControlIsHitAndLowerOnesHearMovesOutside) {
    CZuForm form;
    Open(&form);
    Counted<CZuBaseControl> lower, upper, away;
    const RECT rl{10, 10, 60, 60}, ru{40, 40, 90, 90}, ra{200, 10, 250, 60};
    lower.SetRect(&rl);
    upper.SetRect(&ru);
    away.SetRect(&ra);
    // Controls are kept in the order added, later ones on top, and AddControl sets each one's
    // owner window and form.
    form.AddControl(&lower);
    form.AddControl(&upper);
    form.AddControl(&away);
    EXPECT_EQ(lower.m_hOwnerWnd, form.GetHwnd());
    EXPECT_EQ(lower.m_pOwnerForm, &form);

    const POINT overlap{50, 50};
    // (50, 50) lies in lower (10..60) and upper (40..90); upper, added later, is hit.
    EXPECT_EQ(form.ControlAt(&overlap), &upper);
    form.OnMouseMove(0, &overlap);
    EXPECT_EQ(upper.moves, 1);
    EXPECT_EQ(away.moves, 1);   // told the mouse is elsewhere
    EXPECT_EQ(lower.moves, 0);  // under the point, but not the topmost
    const POINT onlyLower{15, 15};
    EXPECT_EQ(form.ControlAt(&onlyLower), &lower);
    const POINT nowhere{150, 150};
    EXPECT_EQ(form.ControlAt(&nowhere), nullptr);
    // Once hidden, lower is skipped by ControlAt and is told the mouse is outside even when under
    // the point.
    lower.SetVisible(false, false);
    EXPECT_EQ(form.ControlAt(&onlyLower), nullptr);
    form.OnMouseMove(0, &onlyLower);
    EXPECT_EQ(lower.moves, 1);  // hidden: a move outside

    // RemoveControl reports whether the control was in the list; the rest keep their order.
    EXPECT_TRUE(form.RemoveControl(&upper));
    EXPECT_FALSE(form.RemoveControl(&upper));
    EXPECT_EQ(form.ControlAt(&overlap), nullptr);
    ASSERT_EQ(form.m_controls.size(), 2u);
    EXPECT_EQ(form.m_controls[0], &lower);
    EXPECT_EQ(form.m_controls[1], &away);
}

TEST_F(FormTest, MouseLeaveReplaysAMoveAtTheOriginWithoutRearming) {
    CZuForm form;
    Open(&form);
    Counted<CZuBaseControl> atOrigin, elsewhere;
    const RECT r0{0, 0, 20, 20}, r1{50, 50, 80, 80};
    atOrigin.SetRect(&r0);
    elsewhere.SetRect(&r1);
    form.AddControl(&atOrigin);
    form.AddControl(&elsewhere);
    const POINT inside{60, 60};
    // The first move arms leave and hover tracking; no hover has been seen yet.
    form.OnMouseMove(0, &inside);
    EXPECT_TRUE(form.m_bTracking);
    EXPECT_FALSE(form.m_bHoverSeen);
    // WM_MOUSEHOVER only records that a hover was seen.
    form.WindowProc(form.GetHwnd(), WM_MOUSEHOVER, 0, MAKELPARAM(60, 60));
    EXPECT_TRUE(form.m_bHoverSeen);
    form.OnMouseMove(0, &inside);  // hover was seen: re-armed
    EXPECT_FALSE(form.m_bHoverSeen);
    // Counts reset so only the replay caused by the leave below is counted.
    elsewhere.moves = atOrigin.moves = 0;
    // Leave clears tracking without re-arming and replays a move at (0, 0) to the controls;
    // elsewhere receives it as a move outside carrying that point.
    form.WindowProc(form.GetHwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(elsewhere.moves, 1);
    EXPECT_EQ(elsewhere.lastMove.x, 0);
    EXPECT_EQ(elsewhere.lastMove.y, 0);
    EXPECT_EQ(atOrigin.moves, 1);  // the topmost control at (0, 0) gets the replay as a hit
    EXPECT_FALSE(form.m_bTracking);
}

TEST_F(FormTest, WheelGoesToTheTopmostControlUnderTheMouse) {
    class Wheel : public CZuBaseControl {
    public:
        bool OnMouseWheel(WPARAM, const POINT*) override { return ++turns, true; }
        int turns = 0;
    };
    CZuForm form;
    Open(&form);
    Wheel a, b;
    const RECT ra{0, 0, 100, 100}, rb{50, 50, 150, 150};
    a.SetRect(&ra);
    b.SetRect(&rb);
    form.AddControl(&a);
    form.AddControl(&b);
    // (60, 60) is inside both and b, added later, is topmost; (250, 150) is inside neither, so the
    // wheel is left unhandled.
    const POINT both{60, 60}, none{250, 150};
    EXPECT_TRUE(form.OnMouseWheel(0, &both));
    EXPECT_EQ(b.turns, 1);
    EXPECT_EQ(a.turns, 0);
    EXPECT_FALSE(form.OnMouseWheel(0, &none));
}

TEST_F(FormTest, HitTestBorderZones) {
    CZuForm form;
    Open(&form, 600, 800);
    CZuButton button;
    const RECT br{0, 300, 40, 340};
    button.SetRect(&br);
    CZuLabel label;  // not a button: the border stays active over it
    const RECT lr{0, 500, 40, 540};
    label.SetRect(&lr);
    // Auto width off keeps the label's rectangle at the 40 pixels set.
    label.m_bAutoWidth = false;
    form.AddControl(&button);
    form.AddControl(&label);
    // In this 600×800 client, edges match within 5 pixels (x ≤ 5, x ≥ 595, y ≤ 5, y ≥ 795) and
    // corners within 10 on both axes (x ≤ 10 or x ≥ 590, y ≤ 10 or y ≥ 790). So (11, 5) is the top
    // edge, (11, 10) matches nothing and (592, 5) is the top-right corner. A button under the
    // point cancels the match; a label does not.
    const struct {
        POINT point;
        bool match;
        LPCWSTR cursor;
    } cases[] = {
        {{0, 0}, false, nullptr},  // the replayed leave position never sizes
        {{3, 400}, true, IDC_SIZEWE},     {{8, 400}, false, nullptr},
        {{5, 400}, true, IDC_SIZEWE},     {{6, 400}, false, nullptr},
        {{8, 8}, true, IDC_SIZENWSE},     {{10, 10}, true, IDC_SIZENWSE},
        {{11, 5}, true, IDC_SIZENS},  // past the corner, still the top edge
        {{11, 10}, false, nullptr},       {{595, 795}, true, IDC_SIZENWSE},
        {{590, 790}, true, IDC_SIZENWSE}, {{592, 5}, true, IDC_SIZENESW},
        {{5, 792}, true, IDC_SIZENESW},   {{595, 400}, true, IDC_SIZEWE},
        {{594, 400}, false, nullptr},     {{300, 3}, true, IDC_SIZENS},
        {{300, 795}, true, IDC_SIZENS},   {{300, 794}, false, nullptr},
        {{3, 320}, false, nullptr},  // over a button
        {{3, 520}, true, IDC_SIZEWE},
    };
    for (const auto& c : cases) {
        // The arrow is set before each case, so a non-match must leave the cursor untouched and a
        // match must have set its own.
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        EXPECT_EQ(form.HitTestBorder(&c.point, false), c.match) << c.point.x << "," << c.point.y;
        const HCURSOR expected = LoadCursorW(nullptr, c.match ? c.cursor : IDC_ARROW);
        EXPECT_EQ(GetCursor(), expected) << c.point.x << "," << c.point.y;
    }
}

TEST_F(FormTest, BorderStartsSizingFromTheMatchingEdge) {
    class SizingForm : public CZuForm {
    public:
        void StartSizing(int edge, HWND window) override {
            edges.push_back(edge);
            windows.push_back(window);
        }
        std::vector<int> edges;
        std::vector<HWND> windows;
    };
    SizingForm form;
    Open(&form, 400, 300);
    const struct {
        POINT point;
        int edge;
    } cases[] = {
        {{2, 2}, WMSZ_TOPLEFT},      {{398, 298}, WMSZ_BOTTOMRIGHT}, {{398, 2}, WMSZ_TOPRIGHT},
        {{2, 298}, WMSZ_BOTTOMLEFT}, {{2, 150}, WMSZ_LEFT},          {{398, 150}, WMSZ_RIGHT},
        {{200, 2}, WMSZ_TOP},        {{200, 298}, WMSZ_BOTTOM},
    };
    for (const auto& c : cases) {
        form.edges.clear();
        // With true, a match also calls StartSizing once with the edge's WMSZ_ value; the window
        // argument is null in every case.
        EXPECT_TRUE(form.HitTestBorder(&c.point, true));
        ASSERT_EQ(form.edges.size(), 1u);
        EXPECT_EQ(form.edges[0], c.edge) << c.point.x << "," << c.point.y;
        EXPECT_EQ(form.windows[0], nullptr);
    }
    form.edges.clear();
    const POINT middle{200, 150};
    // Away from every edge nothing matches and sizing is not started.
    EXPECT_FALSE(form.HitTestBorder(&middle, true));
    EXPECT_TRUE(form.edges.empty());
}

TEST_F(FormTest, RedrawControlsRefreshesFlaggedOnesOrAll) {
    class Refreshed : public CZuBaseControl {
    public:
        void Invalidate() override { ++refreshes; }
        int refreshes = 0;
    };
    CZuForm form;
    Open(&form);
    Refreshed a, b, c;
    form.AddControl(&a);
    form.AddControl(&b);
    form.AddControl(&c);
    // With true only controls flagged m_bSelectiveRefresh are invalidated, so with none flagged
    // nothing is; false invalidates all, giving a 1, b 2 and c 1 after the three calls.
    form.RedrawControls(true);
    EXPECT_EQ(a.refreshes + b.refreshes + c.refreshes, 0);
    b.m_bSelectiveRefresh = true;
    form.RedrawControls(true);
    EXPECT_EQ(b.refreshes, 1);
    EXPECT_EQ(a.refreshes + c.refreshes, 0);
    form.RedrawControls(false);
    EXPECT_EQ(a.refreshes, 1);
    EXPECT_EQ(b.refreshes, 2);
    EXPECT_EQ(c.refreshes, 1);
}

TEST_F(FormTest, PaintDrawsControlsInListOrder) {
    std::vector<int> order;
    class Ordered : public CZuBaseControl {
    public:
        Ordered(std::vector<int>* log, int id) : m_log(log), m_id(id) {}
        void Paint(HDC) override { m_log->push_back(m_id); }

    private:
        std::vector<int>* m_log;
        int m_id;
    };
    CZuForm form;
    Open(&form);
    Ordered first(&order, 1), second(&order, 2), third(&order, 3);
    form.AddControl(&first);
    form.AddControl(&second);
    form.AddControl(&third);
    FormHost::ShowAt(&form, 0, 0);
    // Paints caused by showing are discarded; only the forced redraw below is recorded.
    order.clear();
    // RDW_UPDATENOW sends WM_PAINT before returning, so the order is complete when checked.
    RedrawWindow(form.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(FormTest, ClickCountsOnlyWhenPressAndReleaseMeetOnOneControl) {
    CZuForm form;
    Open(&form);
    FormHost::ShowAt(&form, 0, 0);
    CZuButton a, b;
    const RECT ra{10, 10, 60, 40}, rb{100, 10, 150, 40};
    a.SetRect(&ra);
    b.SetRect(&rb);
    form.AddControl(&a);
    form.AddControl(&b);
    const POINT inA{20, 20}, inB{120, 20}, outside{250, 150};
    const struct {
        POINT press;
        POINT release;
        CZuBaseControl* clicked;
    } cases[] = {
        {inA, inA, &a},          {inA, inB, nullptr},  // dragged onto another button
        {inA, outside, nullptr}, {outside, inA, nullptr}, {inB, inB, &b},
    };
    for (const auto& c : cases) {
        // PressAt returns the control under the press and, when there is one, captures the mouse
        // to the form.
        const CZuBaseControl* pressed = form.PressAt(MK_LBUTTON, &c.press);
        if (pressed) {
            EXPECT_EQ(GetCapture(), form.GetHwnd());
        }
        // ReleaseAt returns a control only when press and release fall on the same one, and
        // releases capture every time.
        EXPECT_EQ(form.ReleaseAt(0, &c.release), c.clicked);
        EXPECT_NE(GetCapture(), form.GetHwnd());
    }
    // Losing the mouse to someone else drops the pending press.
    form.PressAt(MK_LBUTTON, &inA);
    form.WindowProc(form.GetHwnd(), WM_CAPTURECHANGED, 0, 0);
    EXPECT_EQ(form.ReleaseAt(0, &inA), nullptr);
}

TEST_F(FormTest, ParkOffScreenThenShowAsAppWindow) {
    for (const bool topMost : {false, true}) {
        CZuForm form;
        Open(&form, 320, 200);
        const HWND hwnd = form.GetHwnd();
        // Parking keeps the size and visibility but moves to (-2000, -2000), swaps WS_EX_APPWINDOW
        // for WS_EX_TOOLWINDOW and follows topMost.
        ParkOffScreen(&form, topMost);
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        EXPECT_EQ(rc.left, -2000);
        EXPECT_EQ(rc.top, -2000);
        EXPECT_EQ(rc.right - rc.left, 320);
        EXPECT_TRUE(IsWindowVisible(hwnd));
        LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
        EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
        EXPECT_FALSE(ex & WS_EX_APPWINDOW);
        EXPECT_EQ((ex & WS_EX_TOPMOST) != 0, topMost);

        ShowAsAppWindow(&form, true, topMost);  // keep the position
        GetWindowRect(hwnd, &rc);
        EXPECT_EQ(rc.left, -2000);
        ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
        EXPECT_FALSE(ex & WS_EX_TOOLWINDOW);
        EXPECT_TRUE(ex & WS_EX_APPWINDOW);
        EXPECT_EQ((ex & WS_EX_TOPMOST) != 0, topMost);

        // With false the position is recomputed and the window is centred on the work area.
        ShowAsAppWindow(&form, false, topMost);
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        GetWindowRect(hwnd, &rc);
        EXPECT_EQ(rc.left, (work.right - 320) / 2);
        EXPECT_EQ(rc.top, (work.bottom - 200) / 2);
        EXPECT_TRUE(IsWindowVisible(hwnd));
    }
}

#ifndef _WIN32
// A panel may take any edge of the screen: a form is centred on what is left of
// it, and one larger than that keeps its top left corner (its caption) inside.
TEST_F(FormTest, ShowAsAppWindowCentresOnTheWorkAreaWhereverThePanelIs) {
    struct Case {
        RECT work;
        POINT at;
    };
    // Traced: the left-panel area {64, 0, 1920, 1080} gives 64 + (1856 − 320) / 2 = 832 and (1080
    // − 200) / 2 = 440. When the area is smaller than 320×200 the centred origin would be negative
    // ((300 − 320) / 2 = −10), so the window goes to the area's top left instead.
    const Case cases[] = {
        {{0, 0, 1920, 1040}, {800, 420}},   // a panel along the bottom
        {{0, 40, 1920, 1080}, {800, 460}},  // along the top
        {{64, 0, 1920, 1080}, {832, 440}},  // along the left
        {{0, 0, 300, 150}, {0, 0}},         // a work area smaller than the form
        {{100, 50, 400, 200}, {100, 50}},
    };
    RECT original{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &original, 0);
    for (const Case& c : cases) {
        // Labels each failure with one number made from the work area's left and top.
        SCOPED_TRACE(c.work.left + c.work.top * 10000);
        port::test::SetWorkArea(c.work);
        CZuForm form;
        Open(&form, 320, 200);
        ShowAsAppWindow(&form, false, false);
        RECT rc{};
        GetWindowRect(form.GetHwnd(), &rc);
        EXPECT_EQ(rc.left, c.at.x);
        EXPECT_EQ(rc.top, c.at.y);
    }
    // Restored after the loop; EXPECT failures do not stop the loop, so this line is reached.
    port::test::SetWorkArea(original);
}
#endif

TEST_F(FormTest, ShowCenteredAndHide) {
    CZuForm form;
    // Odd sizes check the rounding: in a 1920-wide work area the left is (1920 − 301) / 2 = 809,
    // with the half pixel dropped.
    Open(&form, 301, 201);
    EXPECT_TRUE(form.ShowCentered(SW_SHOWNA));
    RECT work{}, rc{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(form.GetHwnd(), &rc);
    EXPECT_EQ(rc.left, (work.right - 301) / 2);
    EXPECT_EQ(rc.top, (work.bottom - 201) / 2);
    EXPECT_TRUE(IsWindowVisible(form.GetHwnd()));
    form.Hide();
    EXPECT_FALSE(IsWindowVisible(form.GetHwnd()));
}

TEST_F(FormTest, CloseDestroysTheWindowAndKeepsTheHandle) {
    CZuForm form;
    // Created without Open so TearDown does not destroy a handle that Close already destroyed.
    const RECT size{0, 0, 100, 100};
    form.SetRect(&size);
    ASSERT_TRUE(FormHost::CreateAttached(&form));
    const HWND hwnd = form.GetHwnd();
    EXPECT_TRUE(form.Close());
    EXPECT_FALSE(IsWindow(hwnd));
    // The form keeps the dead handle, and WindowProc on it gives 1, the value for messages it does
    // not handle.
    EXPECT_EQ(form.GetHwnd(), hwnd);
    EXPECT_EQ(form.WindowProc(hwnd, WM_NULL, 0, 0), 1);
}

TEST_F(FormTest, SizeReanchorsControlsAndSetsARegion) {
    CZuForm form;
    Open(&form, 300, 200);
    CZuBaseControl anchored;
    // With right anchoring both horizontal margins count from the client's right edge: after
    // resizing to 500, left = 500 − 30 = 470 and right = 500 − 10 = 490.
    anchored.m_strAnchor = L"right";
    form.AddControl(&anchored);
    const RECT margins{30, 0, 10, 20};
    anchored.SetMargins(&margins);
    // Resizing sends WM_SIZE, whose handling re-anchors the controls and sets the window region.
    SetWindowPos(form.GetHwnd(), nullptr, 0, 0, 500, 200,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rc{};
    anchored.GetRect(&rc);
    EXPECT_EQ(rc.left, 470);
    EXPECT_EQ(rc.right, 490);
#ifdef _WIN32
    // The region covers the whole window (the system may clip it to the window).
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn returns ERROR when the window has no region, so this checks that one was set.
    ASSERT_NE(GetWindowRgn(form.GetHwnd(), region), ERROR);
    RECT box{};
    GetRgnBox(region, &box);
    DeleteObject(region);
    EXPECT_GE(box.right, 500);
    EXPECT_GE(box.bottom, 200);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
#endif
}

}  // namespace
