/*
 * Carries out window placement and show commands on the window's own thread. SetWindowPosHere is
 * the core: it fills in the position or size left unchanged and lets the procedure edit the
 * WINDOWPOS in WM_WINDOWPOSCHANGING. It then applies the result under the lock through
 * ApplyLocked, sends WM_WINDOWPOSCHANGED, moves activation and tells the driver. ShowWindowHere
 * maps each SW_ command onto Show, Minimize, Maximize or Restore, which keep the minimised,
 * maximised and restore-rectangle state and then drive SetWindowPosHere. The public calls forward
 * to the window's thread, and the queries read the state under the lock.
 */
#include <port/user.h>

#include "driver/display_driver.h"
#include "user/focus.h"
#include "user/message_pump.h"
#include "user/own_calls.h"
#include "user/paint.h"
#include "user/window_pos.h"
#include "user/window_tree.h"

#include <algorithm>
#include <cstring>

namespace port::user {

namespace {

// Keeps what was drawn where it still fits, as a resized window shows it.
void ResizeSurface(Surface& s, int width, int height) {
    // Negative sizes become empty; e.g. going from 100x50 to 200x40 copies 40 rows of 100 pixels
    // and leaves the rest as the new surface starts.
    Surface resized(std::max(width, 0), std::max(height, 0));
    const int w = std::min(s.width, resized.width);
    for (int y = 0; y < std::min(s.height, resized.height); ++y)
        std::memcpy(resized.Row(y), s.Row(y), sizeof(std::uint32_t) * static_cast<size_t>(w));
    s = std::move(resized);
}

// A window that comes into view needs painting, and so do its children.
void InvalidateTreeLocked(Window& w) {
    InvalidateLocked(w, nullptr, true);
    for (HWND child : w.children)
        if (Window* c = FindLocked(child)) InvalidateTreeLocked(*c);
}

// What ApplyLocked hands back to SetWindowPosHere for the work done after the lock is released:
// whether the window existed, whether it was just hidden, and whether it is top-level and visible
// afterwards.
struct Change {
    bool found = false;
    bool hidden = false;
    bool topLevel = false;
    bool visible = false;
};

Change ApplyLocked(WINDOWPOS& wp) {
    Change c;
    Window* w = FindLocked(wp.hwnd);
    if (w == nullptr) return c;
    c.found = true;
    const RECT old = w->rect;
    if (!(wp.flags & SWP_NOMOVE)) {
        // A move keeps the old size, and a resize below keeps the top-left corner, new or old.
        w->rect = {wp.x, wp.y, wp.x + old.right - old.left, wp.y + old.bottom - old.top};
    }
    if (!(wp.flags & SWP_NOSIZE)) {
        // Negative sizes are clamped to an empty rectangle.
        w->rect.right = w->rect.left + std::max(wp.cx, 0);
        w->rect.bottom = w->rect.top + std::max(wp.cy, 0);
    }
    const bool moved = w->rect.left != old.left || w->rect.top != old.top;
    const bool sized = w->Width() != old.right - old.left || w->Height() != old.bottom - old.top;
    // The insert-after handle is used only without SWP_NOZORDER.
    if (!(wp.flags & SWP_NOZORDER)) PlaceLocked(*w, wp.hwndInsertAfter);
    if ((wp.flags & SWP_SHOWWINDOW) && !w->Visible()) {
        w->style |= WS_VISIBLE;
        InvalidateTreeLocked(*w);
    }
    if ((wp.flags & SWP_HIDEWINDOW) && w->Visible()) {
        w->style &= ~WS_VISIBLE;
        // A hidden window has nothing pending to paint.
        w->hasUpdate = false;
        // Hidden is reported only when the window really was visible, so activation moves only
        // then.
        c.hidden = true;
    }
    // The surface follows a size change and keeps the top-left part of its old pixels.
    if (sized && w->surface) ResizeSurface(*w->surface, w->Width(), w->Height());
    if (sized && !(wp.flags & SWP_NOREDRAW)) InvalidateLocked(*w, nullptr, true);
    // The values actually applied are written back, so WM_WINDOWPOSCHANGED reports them.
    wp.x = w->rect.left;
    wp.y = w->rect.top;
    wp.cx = w->Width();
    wp.cy = w->Height();
    // E.g. a pure move sets kNoClientSize but not kNoClientMove.
    wp.flags |= (moved ? 0 : kNoClientMove) | (sized ? 0 : kNoClientSize);
    c.topLevel = w->TopLevel();
    c.visible = w->Visible();
    return c;
}

// Hides the windows owned by owner as it is minimised, or shows them again on restore. Hiding
// picks visible owned windows; showing picks those marked hiddenWithOwner.
void SetOwnedHidden(HWND owner, bool hide) {
    std::vector<HWND> owned;
    {
        Lock hold(TheState().lock);
        for (HWND h : OwnedLocked(owner)) {
            Window* o = FindLocked(h);
            if (hide ? o->Visible() : o->hiddenWithOwner) owned.push_back(h);
            o->hiddenWithOwner = hide;
        }
    }
    // Windows are picked under the lock; their messages are sent only after it is released.
    for (HWND h : owned) {
        CallWindowProcedure(h, WM_SHOWWINDOW, hide ? FALSE : TRUE,
                            hide ? SW_PARENTCLOSING : SW_PARENTOPENING);
        SetWindowPosHere(h, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                             (hide ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
    }
}

// WM_SHOWWINDOW comes with every command that shows, even to a window that is
// visible already.
void Show(HWND window, bool wasVisible, bool activate) {
    CallWindowProcedure(window, WM_SHOWWINDOW, TRUE, 0);
    if (!wasVisible) {
        // Only a hidden window changes state here; a visible one is at most activated.
        SetWindowPosHere(window, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW |
                             (activate ? 0 : SWP_NOACTIVATE));
    } else if (activate) {
        ActivateHere(window);
    }
}

void Minimize(HWND window, bool wasVisible) {
    bool already;
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        // A second minimise only sends WM_SHOWWINDOW again.
        already = w->minimized;
        if (!already) {
            // A maximised window keeps its rectangle from before maximising as the one to go back
            // to.
            if (!w->maximized) w->restoreRect = w->rect;
            w->minimized = true;
            w->style |= WS_MINIMIZE;
        }
    }
    // A minimised window is shown without activation, and activation then moves to another window.
    Show(window, wasVisible, false);
    if (already) return;
    SetOwnedHidden(window, true);
    CallWindowProcedure(window, WM_SIZE, SIZE_MINIMIZED, 0);
    ActivateOtherHere(window);
    port::driver::Driver().WindowChanged(window);
}

void Maximize(HWND window, bool wasVisible) {
    RECT work{};
    // The work area gives the maximised position and size.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        // The restore rectangle is taken only from a normal window, so maximising again, or from
        // minimised, keeps the earlier one.
        if (!w->maximized && !w->minimized) w->restoreRect = w->rect;
        w->maximized = true;
        w->minimized = false;
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    }
    SetWindowPosHere(window, nullptr, work.left, work.top, work.right - work.left,
                     work.bottom - work.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Show(window, wasVisible, true);
}

// A minimised window comes back as it was (maximised or not); a maximised one
// goes back to the rectangle it had.
void Restore(HWND window) {
    bool wasMinimized, wasMaximized;
    RECT back;
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        wasMinimized = w->minimized;
        // A minimised window is only un-minimised; if it was also maximised it stays maximised.
        wasMaximized = !wasMinimized && w->maximized;
        back = w->restoreRect;
        if (wasMinimized) {
            w->minimized = false;
            w->style &= ~WS_MINIMIZE;
        } else if (wasMaximized) {
            w->maximized = false;
            w->style &= ~WS_MAXIMIZE;
        }
    }
    // Minimising never changed the rectangle, so un-minimising moves nothing: owned windows come
    // back and WM_SIZE reports the current client size.
    if (wasMinimized) {
        SetOwnedHidden(window, false);
        RECT r;
        GetClientRect(window, &r);
        CallWindowProcedure(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
    } else if (wasMaximized) {
        // A maximised window goes back to the rectangle saved before maximising.
        SetWindowPosHere(window, nullptr, back.left, back.top, back.right - back.left,
                         back.bottom - back.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace

BOOL SetWindowPosHere(HWND window, HWND insertAfter, int x, int y, int width, int height,
                      UINT flags) {
    WINDOWPOS wp{window, insertAfter, x, y, width, height, flags};
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        if (w == nullptr) return FALSE;
        // Values left unchanged are filled in, so WM_WINDOWPOSCHANGING sees the current position
        // and size.
        if (flags & SWP_NOMOVE) wp.x = w->rect.left, wp.y = w->rect.top;
        if (flags & SWP_NOSIZE) wp.cx = w->Width(), wp.cy = w->Height();
    }
    if (!(flags & SWP_NOSENDCHANGING))
        CallWindowProcedure(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    // The procedure may have changed hwnd in the structure; the window placed stays the one asked
    // for.
    wp.hwnd = window;
    Change c;
    {
        Lock hold(TheState().lock);
        c = ApplyLocked(wp);
    }
    // The window may have gone during WM_WINDOWPOSCHANGING.
    if (!c.found) return FALSE;
    CallWindowProcedure(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    // Hiding passes activation on; a visible top-level window is activated unless SWP_NOACTIVATE
    // is given.
    if (c.hidden) ActivateOtherHere(window);
    if (!(flags & SWP_NOACTIVATE) && c.topLevel && c.visible) ActivateHere(window);
    port::driver::Driver().WindowChanged(window);
    return TRUE;
}

BOOL ShowWindowHere(HWND window, int command) {
    bool wasVisible, child;
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        if (w == nullptr) return FALSE;
        wasVisible = w->Visible();
        child = !w->TopLevel();
    }
    switch (command) {
        case SW_HIDE:
            // Hiding a hidden window sends nothing and returns FALSE.
            if (!wasVisible) return FALSE;
            CallWindowProcedure(window, WM_SHOWWINDOW, FALSE, 0);
            SetWindowPosHere(
                window, nullptr, 0, 0, 0, 0,
                SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
            Minimize(window, wasVisible);
            break;
        case SW_SHOWMAXIMIZED:
            Maximize(window, wasVisible);
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
        case SW_SHOWDEFAULT:
        case SW_SHOWNOACTIVATE:
            Restore(window);
            // Restore first, then show; children and SW_SHOWNOACTIVATE are not activated.
            Show(window, wasVisible, !child && command != SW_SHOWNOACTIVATE);
            break;
        case SW_SHOWNA:
            Show(window, wasVisible, false);
            break;
        // Any other command is treated as SW_SHOW.
        default:  // SW_SHOW
            Show(window, wasVisible, !child);
            break;
    }
    // The result is the previous visibility, not success.
    return wasVisible ? TRUE : FALSE;
}

}  // namespace port::user

using namespace port::user;

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    // An unknown window fails here with an error instead of being forwarded.
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A window changes place on its own thread, which is waited for.
    return static_cast<BOOL>(RunOnWindowThread(
        window, [=] { return SetWindowPosHere(window, insertAfter, x, y, width, height, flags); }));
}

BOOL ShowWindow(HWND window, int command) {
    return static_cast<BOOL>(
        RunOnWindowThread(window, [=] { return ShowWindowHere(window, command); }));
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    // MoveWindow never reorders or activates; a FALSE repaint adds SWP_NOREDRAW.
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
    Lock hold(TheState().lock);
    Window* w = FindLocked(window);
    if (w == nullptr || rect == nullptr) return FALSE;
    *rect = ScreenRectLocked(*w);
    return TRUE;
}

// Windows here have no frame: the client area is the whole window.
BOOL GetClientRect(HWND window, LPRECT rect) {
    Lock hold(TheState().lock);
    Window* w = FindLocked(window);
    if (w == nullptr || rect == nullptr) return FALSE;
    *rect = {0, 0, w->Width(), w->Height()};
    return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
    RECT r;
    if (point == nullptr || !GetWindowRect(window, &r)) return FALSE;
    // Windows have no frame, so the client origin is the window's screen top-left.
    point->x += r.left;
    point->y += r.top;
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
    RECT r;
    if (point == nullptr || !GetWindowRect(window, &r)) return FALSE;
    point->x -= r.left;
    point->y -= r.top;
    return TRUE;
}

namespace {
// Runs a predicate on a window under the lock; an unknown window answers FALSE.
template <class F>
BOOL Ask(HWND window, F question) {
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    return w != nullptr && question(*w) ? TRUE : FALSE;
}
}  // namespace

// Visible means the window and every parent have WS_VISIBLE.
BOOL IsWindowVisible(HWND window) {
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    // Walks up through the parents; the first without WS_VISIBLE makes the answer FALSE.
    for (; w != nullptr; w = FindLocked(w->parent))
        if (!w->Visible()) return FALSE;
    // The loop also ends on an unknown handle, which this check turns into FALSE.
    return FindLocked(window) != nullptr ? TRUE : FALSE;
}
BOOL IsIconic(HWND window) {
    return Ask(window, [](const Window& w) { return w.minimized; });
}
BOOL IsZoomed(HWND window) {
    // A window that is both maximised and minimised counts only as minimised.
    return Ask(window, [](const Window& w) { return w.maximized && !w.minimized; });
}
BOOL IsWindow(HWND window) {
    return Ask(window, [](const Window&) { return true; });
}
