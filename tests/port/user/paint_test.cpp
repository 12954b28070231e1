// Update regions and the paint cycle, the same on Windows and port/.
#include "tests/support/recording_window.h"

#include <gtest/gtest.h>

using user_test::Recorder;

namespace {

const RECT kPlace{100, 100, 300, 250};  // 200 x 150

struct PaintSeen {
    RECT rcPaint{};
    BOOL fErase = FALSE;
    int count = 0;
};

// Answers WM_PAINT with BeginPaint/EndPaint and notes what it was given.
void PaintInto(Recorder& rec, PaintSeen* seen) {
    // The lambda keeps only the pointer, so the PaintSeen must outlive every WM_PAINT the Recorder
    // can still deliver; any other message returns false and the handler does nothing with it.
    rec.SetHandler([seen](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        // BeginPaint validates the update region, which is why a second UpdateWindow or a later
        // PeekMessageW finds nothing more to paint; EndPaint must follow it on the same
        // PAINTSTRUCT.
        BeginPaint(h, &ps);
        seen->rcPaint = ps.rcPaint;
        seen->fErase = ps.fErase;
        ++seen->count;
        EndPaint(h, &ps);
        *r = 0;
        return true;
    });
}

// SW_SHOWNA shows the window without activating it, UpdateWindow sends the first paint at once,
// and Pump drains whatever was queued, so each test starts from a visible window with an empty
// update region.
HWND ShownAndPainted(Recorder& rec) {
    HWND w = rec.Create(0, WS_POPUP, kPlace);
    ShowWindow(w, SW_SHOWNA);
    UpdateWindow(w);
    Recorder::Pump();
    return w;
}

TEST(Paint, InvalidatedRectanglesAddUpAndValidatingClearsThem) {
    Recorder rec;
    HWND w = ShownAndPainted(rec);
    RECT u;
    // The first paint left nothing invalid, so the later checks only see what this test
    // invalidates.
    EXPECT_FALSE(GetUpdateRect(w, &u, FALSE));
    const RECT a{10, 10, 20, 20}, b{50, 5, 60, 30};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    // GetUpdateRect gives the bounding box of the region: a {10,10,20,20} and b {50,5,60,30} give
    // left 10, top 5, right 60 and bottom 30.
    ASSERT_TRUE(GetUpdateRect(w, &u, FALSE));
    const RECT both{10, 5, 60, 30};
    EXPECT_TRUE(EqualRect(&u, &both));
    // A null rectangle validates the whole client area at once.
    ValidateRect(w, nullptr);
    EXPECT_FALSE(GetUpdateRect(w, &u, FALSE));
}

TEST(Paint, InvalidationIsClippedToTheClientArea) {
    Recorder rec;
    HWND w = ShownAndPainted(rec);
    const RECT outside{150, 100, 400, 400};
    // The client area of this popup runs from 0,0 to 200,150, so {150,100,400,400} is cut to
    // {150,100,200,150}.
    InvalidateRect(w, &outside, FALSE);
    RECT u;
    ASSERT_TRUE(GetUpdateRect(w, &u, FALSE));
    const RECT clipped{150, 100, 200, 150};
    EXPECT_TRUE(EqualRect(&u, &clipped));
    ValidateRect(w, nullptr);
}

TEST(Paint, UpdateWindowPaintsTheUpdateRectangleAndValidatesIt) {
    Recorder rec;
    HWND w = ShownAndPainted(rec);
    PaintSeen seen;
    // The handler is installed after the first paint, so seen.count starts at zero and counts only
    // the paints caused here.
    PaintInto(rec, &seen);
    const RECT a{5, 6, 7, 8};
    InvalidateRect(w, &a, FALSE);
    // UpdateWindow sends WM_PAINT directly rather than queuing it, so seen is already filled
    // without pumping, and rcPaint is exactly a because nothing else was invalid.
    UpdateWindow(w);
    EXPECT_EQ(seen.count, 1);
    EXPECT_TRUE(EqualRect(&seen.rcPaint, &a));
    // The region is empty now, so UpdateWindow sends nothing.
    UpdateWindow(w);
    EXPECT_EQ(seen.count, 1) << "nothing left to paint";
}

TEST(Paint, RedrawWindowWithUpdateNowPaintsBeforeReturningWithoutErasing) {
    Recorder rec;
    HWND w = ShownAndPainted(rec);
    PaintSeen seen;
    PaintInto(rec, &seen);
    // Clear drops what the Recorder saw so far, so the WM_ERASEBKGND count covers only the redraw.
    rec.Clear();
    const RECT control{20, 30, 60, 50};
    // RDW_UPDATENOW paints before RedrawWindow returns, and RDW_NOERASE keeps the region from
    // being marked for erasing, so no WM_ERASEBKGND is sent.
    RedrawWindow(w, &control, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW);
    EXPECT_EQ(seen.count, 1);
    EXPECT_TRUE(EqualRect(&seen.rcPaint, &control));
    EXPECT_EQ(rec.Count(w, WM_ERASEBKGND), 0);
}

TEST(Paint, InvalidatingWithEraseSendsEraseBackgroundFromBeginPaint) {
    Recorder rec;
    HWND w = ShownAndPainted(rec);
    PaintSeen seen;
    PaintInto(rec, &seen);
    rec.Clear();
    // Passing TRUE marks the region for erasing; BeginPaint, called from inside the WM_PAINT
    // handler, then sends WM_ERASEBKGND, which is why it is recorded after WM_PAINT.
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
    EXPECT_EQ(rec.Of(w, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_FALSE(seen.fErase) << "the class brush erased it";
}

TEST(Paint, PaintComesFromTheQueueOnlyAfterPostedMessages) {
    Recorder rec;
    HWND w = ShownAndPainted(rec);
    PaintSeen seen;
    PaintInto(rec, &seen);
    // WM_PAINT is made by the queue only when no posted message is waiting, so the later WM_APP
    // comes out first even though the invalidation came before it.
    InvalidateRect(w, nullptr, FALSE);
    PostMessageW(w, WM_APP, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, w, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
    ASSERT_TRUE(PeekMessageW(&msg, w, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    // Dispatching runs the handler, whose BeginPaint validates the window, so the queue has no
    // further WM_PAINT to make.
    DispatchMessageW(&msg);
    EXPECT_FALSE(PeekMessageW(&msg, w, 0, 0, PM_REMOVE)) << "painting validated the window";
}

TEST(Paint, APostedPaintWithNothingInvalidPaintsNothing) {
    Recorder rec;
    HWND w = ShownAndPainted(rec);
    PaintSeen seen;
    PaintInto(rec, &seen);
    // A posted WM_PAINT is delivered like any posted message even with no update region;
    // BeginPaint then reports an empty rcPaint.
    PostMessageW(w, WM_PAINT, 0, 0);
    Recorder::Pump();
    EXPECT_EQ(seen.count, 1);
    EXPECT_TRUE(IsRectEmpty(&seen.rcPaint));
}

TEST(Paint, HiddenWindowsCollectNothingToPaint) {
    Recorder rec;
    HWND w = rec.Create(0, WS_POPUP, kPlace);
    // The window was never shown, so invalidating it adds nothing to its update region.
    InvalidateRect(w, nullptr, FALSE);
    RECT u;
    EXPECT_FALSE(GetUpdateRect(w, &u, FALSE));
}

TEST(Paint, ValidatingABandAlongOneSideLeavesTheRest) {
    Recorder rec;
    HWND w = ShownAndPainted(rec);
    struct Case {
        RECT validated;
        RECT left;
    };
    // Each band covers one whole side of this rectangle, so what stays invalid is still a
    // rectangle and GetUpdateRect reports it exactly.
    const RECT invalid{10, 10, 50, 40};
    // For example the top band {0,0,200,20} removes rows 10 to 20 of {10,10,50,40} and leaves
    // {10,20,50,40}; the right band from x 45 leaves {10,10,45,40}.
    const Case cases[] = {
        {{0, 0, 200, 20}, {10, 20, 50, 40}},    // the top
        {{0, 30, 200, 150}, {10, 10, 50, 30}},  // the bottom
        {{0, 0, 30, 150}, {30, 10, 50, 40}},    // the left
        {{45, 0, 200, 150}, {10, 10, 45, 40}},  // the right
    };
    for (const Case& c : cases) {
        // Each pass invalidates afresh and ends by validating everything, so no case depends on
        // the one before.
        InvalidateRect(w, &invalid, FALSE);
        ValidateRect(w, &c.validated);
        RECT u;
        ASSERT_TRUE(GetUpdateRect(w, &u, FALSE));
        EXPECT_TRUE(EqualRect(&u, &c.left))
            << u.left << "," << u.top << "," << u.right << "," << u.bottom;
        ValidateRect(w, nullptr);
    }
}

TEST(Paint, ShowingAParentPaintsItsChildrenToo) {
    Recorder rec;
    HWND parent = rec.Create(0, WS_POPUP, kPlace);
    // The child is created visible, but its parent is still hidden, so it has nothing on screen to
    // paint yet.
    HWND child = rec.Create(0, WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, parent);
    Recorder::Pump();
    EXPECT_EQ(rec.Count(child, WM_PAINT), 0) << "nothing shows while the parent is hidden";
    // Showing the parent brings the child onto the screen with it, and after pumping each window
    // has had exactly one WM_PAINT.
    ShowWindow(parent, SW_SHOWNA);
    Recorder::Pump();
    EXPECT_EQ(rec.Count(parent, WM_PAINT), 1);
    EXPECT_EQ(rec.Count(child, WM_PAINT), 1);
}

}  // namespace
