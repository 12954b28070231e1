// Mouse and keyboard input on the headless desktop: which window gets what.
#include <port/test/headless.h>

#include "tests/support/recording_window.h"

#include <gtest/gtest.h>

using user_test::Received;
using user_test::Recorder;
namespace pt = port::test;

namespace {

// Answers WM_NCHITTEST for one window with a fixed code.
void HitTestAs(Recorder& rec, HWND window, LRESULT code) {
    // The handler claims only WM_NCHITTEST sent to `window` and answers it with `code`; for any
    // other window or message it returns false and leaves the result untouched.
    rec.SetHandler([window, code](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (h != window || m != WM_NCHITTEST) return false;
        *r = code;
        return true;
    });
}

// Keeps one window's messages of one type, in the order the recorder holds them, so a test can
// count them and read their parameters.
std::vector<Received> Got(Recorder& rec, HWND w, UINT message) {
    std::vector<Received> out;
    for (const Received& r : rec.All())
        if (r.hwnd == w && r.message == message) out.push_back(r);
    return out;
}

RECT RectOf(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return r;
}

class HeadlessInput : public ::testing::Test {
protected:
    // The tests' windows lie well away from this corner, so a cursor left over the previous test's
    // windows cannot count as a move into the new ones.
    void SetUp() override {
        pt::MouseMove(1900, 1070);  // nowhere near the test windows
        Recorder::Pump();
    }
    void TearDown() override {
        // Drops capture and a held button left by a test that stopped mid-drag or called
        // SetCapture, so the next test starts with the button up and nothing captured.
        ReleaseCapture();
        pt::MouseUp(1900, 1070);
        Recorder::Pump();
    }
};

TEST_F(HeadlessInput, AClickGoesToTheTopWindowInClientCoordinates) {
    Recorder rec;
    HWND below = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    HWND above = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{200, 200, 400, 400});
    // `above` was created later and overlaps `below` at 200..300, so it takes the click; a
    // frameless popup's client origin is its window origin, giving 250-200 = 50 and 260-200 = 60.
    pt::Click(250, 260);
    Recorder::Pump();
    const auto down = Got(rec, above, WM_LBUTTONDOWN);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].lParam, MAKELPARAM(50, 60));
    EXPECT_EQ(down[0].wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(Got(rec, above, WM_LBUTTONUP).size(), 1u);
    EXPECT_EQ(Got(rec, below, WM_LBUTTONDOWN).size(), 0u);
    EXPECT_EQ(GetForegroundWindow(), above) << "a click activates";
    // 150,150 lies only inside `below`.
    pt::Click(150, 150);
    Recorder::Pump();
    EXPECT_EQ(Got(rec, below, WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(HeadlessInput, HitTestTransparentPassesToTheWindowBelow) {
    Recorder rec;
    HWND below = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    HWND above = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    // Both windows cover the same rectangle; `above` answering HTTRANSPARENT makes the search go
    // on to the window under it.
    HitTestAs(rec, above, HTTRANSPARENT);
    pt::Click(150, 150);
    Recorder::Pump();
    EXPECT_EQ(Got(rec, below, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(Got(rec, above, WM_LBUTTONDOWN).size(), 0u);
}

TEST_F(HeadlessInput, DraggingTheCaptionMovesTheWindow) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    HitTestAs(rec, w, HTCAPTION);
    // The press lands on the answered caption, so it arrives as WM_NCLBUTTONDOWN carrying
    // HTCAPTION rather than as a client button-down.
    pt::MouseDown(110, 110);
    Recorder::Pump();
    ASSERT_EQ(Got(rec, w, WM_NCLBUTTONDOWN).size(), 1u);
    EXPECT_EQ(Got(rec, w, WM_NCLBUTTONDOWN)[0].wParam, static_cast<WPARAM>(HTCAPTION));
    // No pump between the moves and the checks: the window follows each move while the button is
    // held, by 210-110 = 100 across and 150-110 = 40 down, so 100,100 becomes 200,140.
    pt::MouseMove(160, 130);
    pt::MouseMove(210, 150);
    EXPECT_EQ(RectOf(w).left, 200);
    EXPECT_EQ(RectOf(w).top, 140);
    pt::MouseUp(210, 150);
    pt::MouseMove(400, 400);
    EXPECT_EQ(RectOf(w).left, 200) << "the move ended with the button";
    // A single enter/exit pair shows one move loop; the test expects at least one WM_MOVE for each
    // of the two steps.
    EXPECT_EQ(rec.Of(w, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
              (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    EXPECT_GE(rec.Count(w, WM_MOVE), 2);
}

TEST_F(HeadlessInput, DragMoveCommandFromAButtonPressFollowsTheMouse) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    // A client press that answers by sending SC_MOVE + HTCAPTION starts a move measured from where
    // the button went down.
    rec.SetHandler([](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_LBUTTONDOWN) return false;
        SendMessageW(h, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, 0);
        *r = 0;
        return true;
    });
    pt::MouseDown(150, 150);
    Recorder::Pump();
    // Offset from the press is 140-150 = -10 and 170-150 = 20, taking the window from 100,100 to
    // 90,120.
    pt::MouseMove(140, 170);
    pt::MouseUp(140, 170);
    EXPECT_EQ(RectOf(w).left, 90);
    EXPECT_EQ(RectOf(w).top, 120);
}

// A busy program handles the press after the whole drag has arrived: the loop
// still starts where the press was and ends where the button went up.
TEST_F(HeadlessInput, DragQueuedBeforeItsPressIsHandledStillMoves) {
    // Both ways into the move loop: a caption hit test, and a client press that sends SC_MOVE +
    // HTCAPTION.
    for (const LRESULT hit : {HTCAPTION, HTCLIENT}) {
        Recorder rec;
        HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
        if (hit == HTCAPTION) {
            HitTestAs(rec, w, HTCAPTION);
        } else {
            rec.SetHandler([](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
                if (m != WM_LBUTTONDOWN) return false;
                SendMessageW(h, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, 0);
                *r = 0;
                return true;
            });
        }
        // The whole drag is queued before one pump handles the press; only the press at 150,150
        // and the release at 110,170 fix the result, -40 and +20 putting the window at 60,120.
        pt::MouseDown(150, 150);
        pt::MouseMove(120, 160);
        pt::MouseMove(110, 170);
        pt::MouseUp(110, 170);
        Recorder::Pump();
        EXPECT_EQ(RectOf(w).left, 60) << hit;
        EXPECT_EQ(RectOf(w).top, 120) << hit;
        EXPECT_EQ(rec.Count(w, WM_LBUTTONUP) + rec.Count(w, WM_NCLBUTTONUP), 0)
            << hit << ": the loop took the release";
        pt::MouseMove(400, 400);
        Recorder::Pump();
        EXPECT_EQ(RectOf(w).left, 60) << hit << ": the move ended with the button";
    }
}

// A click whose release was handled before a late move command starts nothing.
TEST_F(HeadlessInput, MoveCommandAfterTheReleaseWasHandledStartsNothing) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    pt::MouseDown(150, 150);
    pt::MouseUp(150, 150);
    Recorder::Pump();
    // Down and up were both handled first, so the button is already up when SC_MOVE arrives: the
    // window stays at 100 and no WM_ENTERSIZEMOVE is sent.
    SendMessageW(w, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, 0);
    pt::MouseMove(200, 200);
    Recorder::Pump();
    EXPECT_EQ(RectOf(w).left, 100);
    EXPECT_EQ(rec.Count(w, WM_ENTERSIZEMOVE), 0);
}

TEST_F(HeadlessInput, DraggingABorderSizesFromThatEdge) {
    struct Case {
        LRESULT hit;
        RECT expected;
    };
    // Each case presses at 150,150 and releases at 170,180, +20,+30, applied only to the edges the
    // hit code names: bottom-right to 320,330; left edge to 120 with y ignored; top edge to 130
    // with x ignored.
    const Case cases[] = {{HTBOTTOMRIGHT, {100, 100, 320, 330}},
                          {HTLEFT, {120, 100, 300, 300}},
                          {HTTOP, {100, 130, 300, 300}}};
    for (const Case& c : cases) {
        Recorder rec;
        HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
        HitTestAs(rec, w, c.hit);
        pt::MouseDown(150, 150);
        Recorder::Pump();
        pt::MouseMove(170, 180);
        pt::MouseUp(170, 180);
        const RECT r = RectOf(w);
        EXPECT_TRUE(EqualRect(&r, &c.expected))
            << c.hit << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        // Destroying each case's window leaves only one window at 100..300 for the next case's
        // press.
        DestroyWindow(w);
        Recorder::Pump();
    }
}

TEST_F(HeadlessInput, CaptureTakesTheMouseEverywhere) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    HWND other = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{500, 500, 600, 600});
    // With capture set, the click at 550,550 goes to `w` although `other` lies there, in `w`'s
    // client coordinates: 550-100 = 450.
    SetCapture(w);
    pt::Click(550, 550);
    Recorder::Pump();
    const auto down = Got(rec, w, WM_LBUTTONDOWN);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(down[0].lParam), 450);
    EXPECT_EQ(Got(rec, other, WM_LBUTTONDOWN).size(), 0u);
    // Captured input can fall left of the client area: 50-100 gives -50, read signed through
    // GET_X_LPARAM.
    pt::Click(50, 40);
    Recorder::Pump();
    EXPECT_EQ(GET_X_LPARAM(Got(rec, w, WM_LBUTTONDOWN).back().lParam), -50) << "left of the window";
}

TEST_F(HeadlessInput, HoverFallsDueOnTheClockAndLeaveWhenTheMouseGoes) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    pt::MouseMove(150, 160);
    Recorder::Pump();
    TRACKMOUSEEVENT tme{sizeof tme, TME_HOVER | TME_LEAVE, w, 300};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    pt::AdvanceClock(290);
    pt::MouseMove(152, 161);  // inside the hover box: the time runs on
    Recorder::Pump();
    EXPECT_EQ(rec.Count(w, WM_MOUSEHOVER), 0);
    // 290 + 10 reaches the 300 ms; the hover reports the latest position in client coordinates,
    // 152-100 = 52 and 161-100 = 61.
    pt::AdvanceClock(10);
    Recorder::Pump();
    const auto hover = Got(rec, w, WM_MOUSEHOVER);
    ASSERT_EQ(hover.size(), 1u);
    EXPECT_EQ(hover[0].lParam, MAKELPARAM(52, 61));
    // Leave tracking outlives the hover: nothing is reported while the cursor stays inside,
    // however long.
    pt::AdvanceClock(1000);
    Recorder::Pump();
    EXPECT_EQ(rec.Count(w, WM_MOUSEHOVER), 1) << "hover is told once";
    EXPECT_EQ(rec.Count(w, WM_MOUSELEAVE), 0);
    // 400,400 is outside `w`, so this is the leave; leave tracking is then off, as the next move
    // shows.
    pt::MouseMove(400, 400);
    Recorder::Pump();
    EXPECT_EQ(rec.Count(w, WM_MOUSELEAVE), 1);
    pt::MouseMove(401, 400);
    Recorder::Pump();
    EXPECT_EQ(rec.Count(w, WM_MOUSELEAVE), 1) << "leave is told once";
}

TEST_F(HeadlessInput, MovingOutOfTheHoverBoxStartsTheTimeAgain) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    pt::MouseMove(150, 150);
    // With HOVER_DEFAULT, the two checks below put the default time above 300 ms and at most 400
    // ms after the last restart.
    TRACKMOUSEEVENT tme{sizeof tme, TME_HOVER, w, HOVER_DEFAULT};
    TrackMouseEvent(&tme);
    pt::AdvanceClock(300);
    // A 10-pixel step leaves the hover box, so the 300 ms already spent are dropped and counting
    // starts again here.
    pt::MouseMove(160, 150);
    pt::AdvanceClock(300);
    Recorder::Pump();
    EXPECT_EQ(rec.Count(w, WM_MOUSEHOVER), 0);
    pt::AdvanceClock(100);
    Recorder::Pump();
    EXPECT_EQ(rec.Count(w, WM_MOUSEHOVER), 1);
}

TEST_F(HeadlessInput, TrackingAWindowTheMouseIsNotInLeavesAtOnce) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    // SetUp parked the cursor at 1900,1070, outside `w`, so asking for a leave notice gets one
    // straight away.
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, w, 0};
    TrackMouseEvent(&tme);
    Recorder::Pump();
    EXPECT_EQ(rec.Count(w, WM_MOUSELEAVE), 1);
}

TEST_F(HeadlessInput, DoubleClicksOnlyForClassesThatAskForThem) {
    // A class registered without CS_DBLCLKS, to set against the recorder's windows, which the
    // first half expects to get double-clicks.
    static const wchar_t* kPlain = L"NoDoubleClicks";
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = kPlain;
    RegisterClassExW(&wc);
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    pt::DoubleClick(150, 150);
    Recorder::Pump();
    // The second press of the pair becomes WM_LBUTTONDBLCLK; its release stays a plain
    // WM_LBUTTONUP.
    EXPECT_EQ(rec.Of(w, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    HWND plain = CreateWindowExW(0, kPlain, L"", WS_POPUP | WS_VISIBLE, 400, 400, 50, 50, nullptr,
                                 nullptr, nullptr, nullptr);
    pt::DoubleClick(410, 410);
    int downs = 0, doubles = 0;
    MSG msg;
    // `plain` is not a recorder window, so its queue is drained by hand, counting each message
    // before dispatch: both presses stay WM_LBUTTONDOWN.
    while (PeekMessageW(&msg, plain, 0, 0, PM_REMOVE)) {
        downs += msg.message == WM_LBUTTONDOWN;
        doubles += msg.message == WM_LBUTTONDBLCLK;
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(doubles, 0);
    DestroyWindow(plain);
}

TEST_F(HeadlessInput, DisabledWindowsGetNoMouseInput) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE | WS_DISABLED, RECT{100, 100, 300, 300});
    pt::Click(150, 150);
    Recorder::Pump();
    EXPECT_EQ(rec.Count(w, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(rec.Count(w, WM_MOUSEMOVE), 0);
}

TEST_F(HeadlessInput, TheClassCursorIsSetOverTheClientArea) {
    Recorder rec;
    rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    // A different cursor is set first so the check shows the move replaced it with IDC_ARROW over
    // the client area.
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    pt::MouseMove(150, 150);
    EXPECT_EQ(pt::CurrentCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(HeadlessInput, WheelCarriesItsDeltaAndScreenPosition) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    // One notch toward the user is -120; unlike button messages the position stays in screen
    // coordinates, 150,170 rather than 50,70.
    pt::MouseWheel(150, 170, -WHEEL_DELTA);
    Recorder::Pump();
    const auto wheel = Got(rec, w, WM_MOUSEWHEEL);
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel[0].wParam), -WHEEL_DELTA);
    EXPECT_EQ(wheel[0].lParam, MAKELPARAM(150, 170));
}

TEST_F(HeadlessInput, KeysGoToTheFocusAndTranslateToCharacters) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 300});
    // Keyboard input goes to the focus, so `w` is brought forward and given focus first.
    SetForegroundWindow(w);
    SetFocus(w);
    pt::KeyPress('A');
    Recorder::Pump();
    EXPECT_EQ(rec.Of(w, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    const auto typed = Got(rec, w, WM_CHAR);
    ASSERT_EQ(typed.size(), 1u);
    // The virtual key 'A' translates to lower-case 'a', since no Shift is pressed.
    EXPECT_EQ(typed[0].wParam, static_cast<WPARAM>(L'a'));
}

}  // namespace
