/*
 * Supplies the default handling for window messages: stored text, hit testing, cursor choice,
 * system commands, move and size notifications, background erase and focus on activation. Helpers
 * that read window data take the state lock only to copy what they need, and release it before
 * they send messages or call other window functions. A press on the frame becomes WM_SYSCOMMAND,
 * which then starts a move or a size, so a window procedure can intercept either step.
 */
#include <port/user.h>

#include "driver/display_driver.h"
#include "user/message_pump.h"
#include "user/move_size.h"
#include "user/own_calls.h"
#include "user/window_pos.h"

#include <algorithm>

using namespace port::user;

namespace {

void StoreText(HWND window, LPCWSTR text) {
    {
        Lock hold(TheState().lock);
        Window* w = FindLocked(window);
        if (w == nullptr) return;
        // A null text is stored as an empty string.
        w->text = text != nullptr ? text : L"";
    }
    port::driver::Driver().WindowChanged(window);
}

LRESULT CopyText(HWND window, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    // With no buffer or a zero size nothing is written. The size counts the terminator: with size
    // 5 and text "window", "wind" is copied, the null goes at index 4 and 4 is returned.
    if (out == nullptr || size == 0) return 0;
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    // A window that no longer exists reads as empty text, not as an error.
    const std::wstring text = w != nullptr ? w->text : L"";
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    text.copy(out, n);
    out[n] = L'\0';
    return static_cast<LRESULT>(n);
}

LRESULT TextLength(HWND window) {
    Lock hold(TheState().lock);
    const Window* w = FindLocked(window);
    return w != nullptr ? static_cast<LRESULT>(w->text.size()) : 0;
}

LPCWSTR SizingCursor(int hit) {
    switch (hit) {
        case HTLEFT:
        case HTRIGHT:
            return IDC_SIZEWE;
        case HTTOP:
        case HTBOTTOM:
            return IDC_SIZENS;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
            return IDC_SIZENWSE;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
            return IDC_SIZENESW;
        default:
            return IDC_ARROW;
    }
}

LRESULT SetCursorFor(HWND window, WPARAM wParam, LPARAM lParam) {
    const HWND parent = GetParent(window);
    // A child lets its parent decide first, and a TRUE from the parent ends the matter. A parent
    // that is itself a child passes the question up the same way.
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) && parent != nullptr &&
        SendToWindow(parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    // The hit-test code is the low word of lParam, read as signed so that negative codes such as
    // HTERROR stay negative.
    const int hit = static_cast<short>(LOWORD(lParam));
    HCURSOR cursor = nullptr;
    if (hit == HTCLIENT) {
        Lock hold(TheState().lock);
        if (const Window* w = FindLocked(window)) cursor = w->windowClass->info.hCursor;
    } else {
        cursor = LoadCursorW(nullptr, SizingCursor(hit));
    }
    // When the class has no cursor, FALSE is returned and the current shape is left as it is.
    if (cursor == nullptr) return FALSE;
    SetCursor(cursor);
    return TRUE;
}

LRESULT SysCommand(HWND window, WPARAM wParam) {
    // The low four bits are masked off to find the command. For SC_SIZE they carry the edge to
    // size from, e.g. SC_SIZE + 1 sizes from the left.
    switch (wParam & 0xFFF0) {
        case SC_MOVE:
            BeginMoveSize(window, 0);
            break;
        case SC_SIZE:
            BeginMoveSize(window, static_cast<int>(wParam & 0x000F));
            break;
        case SC_MINIMIZE:
            ShowWindow(window, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(window, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(window, SW_RESTORE);
            break;
        case SC_CLOSE:
            SendToWindow(window, WM_CLOSE, 0, 0);
            break;
        default:
            break;
    }
    return 0;
}

// A press on the caption starts moving; on a border, sizing from that edge.
LRESULT NonClientButtonDown(HWND window, WPARAM hit, LPARAM lParam) {
    // Only top-level windows are brought to the foreground; a press on a child's frame leaves the
    // foreground alone.
    if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)) SetForegroundWindow(window);
    if (hit == HTCAPTION) return SendToWindow(window, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
    // The border codes run in order from HTLEFT to HTBOTTOMRIGHT, so hit - HTLEFT + 1 gives 1 to
    // 8. E.g. HTTOP gives SC_SIZE + 3, and SysCommand passes that 3 to BeginMoveSize.
    if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
        return SendToWindow(window, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + 1), lParam);
    return 0;
}

void PositionChanged(HWND window, const WINDOWPOS* wp) {
    // The flags say which parts did not change, and only the parts that changed are reported.
    if (!(wp->flags & kNoClientMove)) SendToWindow(window, WM_MOVE, 0, MAKELPARAM(wp->x, wp->y));
    if (!(wp->flags & kNoClientSize)) {
        const WPARAM kind = IsIconic(window)   ? SIZE_MINIMIZED
                            : IsZoomed(window) ? SIZE_MAXIMIZED
                                               : SIZE_RESTORED;
        SendToWindow(window, WM_SIZE, kind, MAKELPARAM(wp->cx, wp->cy));
    }
}

LRESULT EraseBackground(HWND window, HDC dc) {
    HBRUSH brush = nullptr;
    {
        Lock hold(TheState().lock);
        if (const Window* w = FindLocked(window)) brush = w->windowClass->info.hbrBackground;
    }
    // Returns 0 when the class has no background brush, which tells the caller the background was
    // not erased.
    if (brush == nullptr) return 0;
    RECT r;
    GetClientRect(window, &r);
    FillRect(dc, &r, brush);
    return 1;
}

}  // namespace

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            // Only a real string title is stored; a name given as a resource number is ignored.
            if (create != nullptr && create->lpszName != nullptr &&
                !IS_INTRESOURCE(create->lpszName))
                StoreText(window, create->lpszName);
            return TRUE;
        }
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_NCHITTEST: {
            RECT r;
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // Any point inside the window rectangle counts as client area, so this default never
            // reports a caption or a border and never starts a move or size by itself.
            return GetWindowRect(window, &r) && PtInRect(&r, p) ? HTCLIENT : HTNOWHERE;
        }
        case WM_SETCURSOR:
            return SetCursorFor(window, wParam, lParam);
        case WM_SYSCOMMAND:
            return SysCommand(window, wParam);
        case WM_NCLBUTTONDOWN:
            return NonClientButtonDown(window, wParam, lParam);
        case WM_WINDOWPOSCHANGED:
            PositionChanged(window, reinterpret_cast<const WINDOWPOS*>(lParam));
            return 0;
        case WM_ERASEBKGND:
            return EraseBackground(window, reinterpret_cast<HDC>(wParam));
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_ACTIVATE:
            // A window that becomes active takes the focus itself, unless it is minimised.
            if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(window)) SetFocus(window);
            return 0;
        case WM_SETTEXT:
            StoreText(window, reinterpret_cast<LPCWSTR>(lParam));
            return TRUE;
        case WM_GETTEXT:
            return CopyText(window, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return TextLength(window);
        default:
            return 0;
    }
}
