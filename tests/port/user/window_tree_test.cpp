// Destruction order, z-order and placement, the same on Windows and port/.
#include "tests/support/recording_window.h"

#include <gtest/gtest.h>

using user_test::Recorder;

namespace {

const RECT kSmall{10, 10, 110, 90};
// These flags make SetWindowPos change only the z-order, with no move, no resize and no
// activation.
constexpr UINT kQuiet = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

// Whether `upper` stands above `lower` in the z-order (other windows may lie
// between them).
bool Above(HWND upper, HWND lower) {
    // This walks down from upper through the windows that follow it in z-order; it is false when
    // lower lies above upper, when it is not found on that walk, or when both are the same window.
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w != nullptr; w = GetWindow(w, GW_HWNDNEXT))
        if (w == lower) return true;
    return false;
}

// Owned windows are destroyed before their owner, the most deeply owned first, and each window
// gets both WM_DESTROY and WM_NCDESTROY before the next window gets either.
TEST(Destroy, OwnedWindowsGoFirstThenTheOwner) {
    Recorder rec;
    HWND owner = rec.Create(0, WS_POPUP, kSmall);
    HWND owned = rec.Create(0, WS_POPUP, kSmall, owner);
    HWND ownedByOwned = rec.Create(0, WS_POPUP, kSmall, owned);
    rec.Clear();
    ASSERT_TRUE(DestroyWindow(owner));
    const std::vector<std::pair<HWND, UINT>> expected = {
        {ownedByOwned, WM_DESTROY}, {ownedByOwned, WM_NCDESTROY}, {owned, WM_DESTROY},
        {owned, WM_NCDESTROY},      {owner, WM_DESTROY},          {owner, WM_NCDESTROY}};
    // Sequence keeps only the two destroy messages, in the order received, paired with the window
    // that got them.
    EXPECT_EQ(rec.Sequence({WM_DESTROY, WM_NCDESTROY}), expected);
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_FALSE(IsWindow(ownedByOwned));
}

// A parent gets WM_DESTROY before its child, and its WM_NCDESTROY comes only after the child has
// got both of its own messages.
TEST(Destroy, ChildrenGetDestroyAfterTheirParentAndNcDestroyBefore) {
    Recorder rec;
    HWND parent = rec.Create(0, WS_POPUP, kSmall);
    HWND child = rec.Create(0, WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20}, parent);
    rec.Clear();
    ASSERT_TRUE(DestroyWindow(parent));
    const std::vector<std::pair<HWND, UINT>> expected = {
        {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
    EXPECT_EQ(rec.Sequence({WM_DESTROY, WM_NCDESTROY}), expected);
}

TEST(ZOrder, NewWindowsGoOnTopAndSetWindowPosReorders) {
    Recorder rec;
    HWND a = rec.Create(0, WS_POPUP, kSmall);
    HWND b = rec.Create(0, WS_POPUP, kSmall);
    // Each new window goes on top, so b, created second, is above a.
    EXPECT_TRUE(Above(b, a));
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, kQuiet);
    EXPECT_TRUE(Above(a, b));
    // HWND_BOTTOM moves a below b again.
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, kQuiet);
    EXPECT_TRUE(Above(b, a));
    SetWindowPos(b, a, 0, 0, 0, 0, kQuiet);  // just below a
    EXPECT_TRUE(Above(a, b));
}

TEST(ZOrder, TopmostWindowsStayAboveTheOthers) {
    Recorder rec;
    // The topmost window stays above the normal one even though the normal one was created later.
    HWND top = rec.Create(WS_EX_TOPMOST, WS_POPUP, kSmall);
    HWND normal = rec.Create(0, WS_POPUP, kSmall);
    EXPECT_TRUE(Above(top, normal));
    SetWindowPos(normal, HWND_TOP, 0, 0, 0, 0, kQuiet);
    EXPECT_TRUE(Above(top, normal)) << "HWND_TOP does not lift a window over topmost ones";
    // HWND_TOPMOST moves normal into the topmost group and places it above the window that was
    // already there.
    SetWindowPos(normal, HWND_TOPMOST, 0, 0, 0, 0, kQuiet);
    EXPECT_TRUE(Above(normal, top));
    // HWND_NOTOPMOST clears the bit and puts the window below every topmost window.
    SetWindowPos(normal, HWND_NOTOPMOST, 0, 0, 0, 0, kQuiet);
    EXPECT_FALSE(GetWindowLongPtrW(normal, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(Above(top, normal));
}

TEST(ZOrder, OwnedWindowsStayAboveTheirOwner) {
    Recorder rec;
    HWND owner = rec.Create(0, WS_POPUP, kSmall);
    HWND owned = rec.Create(0, WS_POPUP, kSmall, owner);
    HWND other = rec.Create(0, WS_POPUP, kSmall);
    // Raising the owner to the top also keeps its owned window above it, and both end up above
    // other.
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, kQuiet);
    EXPECT_TRUE(Above(owned, owner));
    EXPECT_TRUE(Above(owner, other));
}

TEST(Placement, MovingSendsPositionMessagesThenMoveAndSize) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    rec.Clear();
    ASSERT_TRUE(MoveWindow(w, 30, 40, 200, 100, FALSE));
    // Rec.Of filters the received messages to these four, so this checks their order: the two
    // position messages come before WM_MOVE and WM_SIZE.
    EXPECT_EQ(rec.Of(w, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    for (const user_test::Received& r : rec.All()) {
        if (r.message == WM_SIZE) {
            // WM_SIZE packs the new client width in the low word and the height in the high word,
            // here 200 and 100.
            EXPECT_EQ(r.lParam, MAKELPARAM(200, 100));
        }
        if (r.message == WM_MOVE) {
            // WM_MOVE carries the client origin in screen coordinates; for this borderless popup
            // that is the window position, 30,40.
            EXPECT_EQ(r.lParam, MAKELPARAM(30, 40));
        }
    }
    RECT rect, client;
    GetWindowRect(w, &rect);
    GetClientRect(w, &client);
    EXPECT_EQ(rect.left, 30);
    // The bottom is the new top plus the height: 40 + 100 = 140.
    EXPECT_EQ(rect.bottom, 140);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);
    POINT p{5, 6};
    ClientToScreen(w, &p);
    // The client origin is at 30,40, so client point 5,6 becomes screen point 35,46, and
    // ScreenToClient turns it back into 5,6.
    EXPECT_EQ(p.x, 35);
    EXPECT_EQ(p.y, 46);
    ScreenToClient(w, &p);
    EXPECT_EQ(p.x, 5);
}

TEST(Placement, AProcedureThatKeepsWindowPosChangedGetsNoMoveOrSize) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    // WM_MOVE and WM_SIZE are sent by the default handling of WM_WINDOWPOSCHANGED, so a handler
    // that claims that message and returns 0 gets neither.
    rec.SetHandler([](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
        *r = 0;
        return m == WM_WINDOWPOSCHANGED;
    });
    rec.Clear();
    SetWindowPos(w, nullptr, 50, 50, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(rec.Count(w, WM_MOVE), 0);
    EXPECT_EQ(rec.Count(w, WM_SIZE), 0);
}

TEST(Placement, ChangingOnlyThePlaceSendsNoSize) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    rec.Clear();
    // SWP_NOSIZE keeps the size, so only WM_MOVE is sent.
    SetWindowPos(w, nullptr, 70, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(rec.Count(w, WM_MOVE), 1);
    EXPECT_EQ(rec.Count(w, WM_SIZE), 0);
}

TEST(Visibility, ShowWindowReportsTheVisibilityBefore) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    struct Step {
        int command;
        BOOL wasVisible;
        int showMessages;  // WM_SHOWWINDOW sent by this step
    };
    // ShowWindow returns whether the window was visible before; showing an already visible window
    // still sends WM_SHOWWINDOW, but hiding a hidden one sends none.
    const Step steps[] = {
        {SW_SHOWNA, FALSE, 1}, {SW_SHOWNA, TRUE, 1}, {SW_HIDE, TRUE, 1}, {SW_HIDE, FALSE, 0}};
    for (const Step& s : steps) {
        const int before = rec.Count(w, WM_SHOWWINDOW);
        EXPECT_EQ(ShowWindow(w, s.command) != FALSE, s.wasVisible != FALSE) << s.command;
        EXPECT_EQ(IsWindowVisible(w) != FALSE, s.command != SW_HIDE);
        EXPECT_EQ(rec.Count(w, WM_SHOWWINDOW) - before, s.showMessages)
            << "command " << s.command << " after " << before;
    }
}

TEST(Visibility, DisabledWindowsReportItAndGetWmEnable) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kSmall);
    // EnableWindow returns nonzero when the window was disabled before the call; each of the two
    // changes sends one WM_ENABLE, so there are 2 in all.
    EXPECT_FALSE(EnableWindow(w, FALSE)) << "it was enabled";
    EXPECT_FALSE(IsWindowEnabled(w));
    EXPECT_TRUE(EnableWindow(w, TRUE)) << "it was disabled";
    EXPECT_EQ(rec.Count(w, WM_ENABLE), 2);
}

TEST(Focus, ActivatingAWindowGivesItTheFocus) {
    Recorder rec;
    HWND a = rec.Create(0, WS_POPUP | WS_VISIBLE, kSmall);
    HWND b = rec.Create(0, WS_POPUP | WS_VISIBLE, kSmall);
    SetActiveWindow(a);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    rec.Clear();
    SetActiveWindow(b);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetFocus(), b);
    // Rec.Of looks at one window at a time, so these checks fix the order within a and within b,
    // not between them.
    EXPECT_EQ(rec.Of(a, {WM_ACTIVATE, WM_KILLFOCUS}),
              (std::vector<UINT>{WM_ACTIVATE, WM_KILLFOCUS}));
    EXPECT_EQ(rec.Of(b, {WM_ACTIVATE, WM_SETFOCUS}), (std::vector<UINT>{WM_ACTIVATE, WM_SETFOCUS}));
}

TEST(Capture, SetCaptureTellsTheWindowThatLosesIt) {
    Recorder rec;
    HWND a = rec.Create(0, WS_POPUP | WS_VISIBLE, kSmall);
    HWND b = rec.Create(0, WS_POPUP | WS_VISIBLE, kSmall);
    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    // SetCapture returns the window that held the capture before.
    EXPECT_EQ(SetCapture(b), a);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    std::vector<LPARAM> toA, toB;
    for (const user_test::Received& r : rec.All()) {
        if (r.message != WM_CAPTURECHANGED) continue;
        (r.hwnd == a ? toA : toB).push_back(r.lParam);
    }
    EXPECT_EQ(toA, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(b)}));
    EXPECT_EQ(toB, (std::vector<LPARAM>{0}));
}

TEST(Screen, WorkAreaAndMonitorAgree) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // The point 0,0 lies on the primary monitor, and its work area must equal what SPI_GETWORKAREA
    // reports.
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info));
    EXPECT_TRUE(EqualRect(&work, &info.rcWork));
    EXPECT_EQ(info.rcMonitor.right - info.rcMonitor.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(info.rcMonitor.bottom - info.rcMonitor.top, GetSystemMetrics(SM_CYSCREEN));
    // A point far off every monitor, with MONITOR_DEFAULTTONULL, gives no monitor.
    EXPECT_EQ(MonitorFromPoint(POINT{-50000, -50000}, MONITOR_DEFAULTTONULL), nullptr);
}

TEST(Cursors, SystemCursorsAreSharedHandles) {
    EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
    // System cursors are shared, so each load of the same cursor returns the same handle.
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), LoadCursorW(nullptr, IDC_HAND));
    EXPECT_NE(LoadCursorW(nullptr, IDC_HAND), LoadCursorW(nullptr, IDC_ARROW));
    // SetCursor returns the cursor it replaced, which the test puts back at the end so later tests
    // see the cursor as it was.
    const HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
    SetCursor(before);
}

}  // namespace
