#include "ui/zu_control.h"

CZuBaseControl::CZuBaseControl() : m_hCursor(LoadCursorW(nullptr, IDC_ARROW)) {}

CZuBaseControl::~CZuBaseControl() = default;

void CZuBaseControl::ApplyCursor() const {
    SetCursor(m_hCursor);
}

bool CZuBaseControl::OnLButtonDown(WPARAM, const POINT*) {
    ApplyCursor();
    return false;
}

bool CZuBaseControl::OnLButtonUp(WPARAM, const POINT*) {
    ApplyCursor();
    return false;
}

bool CZuBaseControl::OnMouseMove(WPARAM, const POINT* point) {
    if (HitTest(point)) ApplyCursor();
    return false;
}

bool CZuBaseControl::OnLButtonDblClk(WPARAM, const POINT*) {
    return false;
}

bool CZuBaseControl::OnMouseWheel(WPARAM, const POINT*) {
    return false;
}

void CZuBaseControl::Paint(HDC) {}

void CZuBaseControl::SetRect(const RECT* rect) {
    m_rcControl = *rect;
}

void CZuBaseControl::SetMargins(const RECT* margins) {
    m_rcMargins = *margins;
    Relayout(nullptr);
}

RECT* CZuBaseControl::GetRect(RECT* out) {
    *out = m_rcControl;
    return out;
}

std::wstring* CZuBaseControl::GetTypeName(std::wstring* out) {
    *out = m_strTypeName;
    return out;
}

void CZuBaseControl::Relayout(const POINT* offset) {
    // "right" keeps the control at fixed distances from the client area's right
    // edge: the horizontal margins count from there, the vertical ones from the top.
    if (m_strAnchor == L"right" && m_hOwnerWnd) {
        RECT client{};
        GetClientRect(m_hOwnerWnd, &client);
        const LONG width = client.right - client.left;
        const RECT anchored{width - m_rcMargins.left, m_rcMargins.top, width - m_rcMargins.right,
                            m_rcMargins.bottom};
        SetRect(&anchored);
    }
    if (offset) OffsetRect(&m_rcControl, offset->x, offset->y);
}

bool CZuBaseControl::HitTest(const POINT* point) {
    return m_bVisible && m_bEnabled && point->x >= m_rcControl.left &&
           point->x < m_rcControl.right && point->y >= m_rcControl.top &&
           point->y < m_rcControl.bottom;
}

void CZuBaseControl::SetOwnerForm(CZuForm* form) {
    m_pOwnerForm = form;
}

void CZuBaseControl::SetVisible(bool visible, bool redraw) {
    if (m_bVisible == visible) return;
    m_bVisible = visible;
    if (redraw) Invalidate();
}

void CZuBaseControl::SetEnabled(bool enabled, bool redraw) {
    if (m_bEnabled == enabled) return;
    m_bEnabled = enabled;
    if (redraw) Invalidate();
}

void CZuBaseControl::Invalidate() {
    // Without a window there is nothing to repaint (a null window would mean the
    // desktop to RedrawWindow, or the thread's queue to PostMessageW).
    if (!m_hOwnerWnd) return;
    if (m_bPostPaint) {
        // A WM_PAINT repaints only what is invalid: mark the rectangle first, or
        // the posted paint would draw nothing.
        InvalidateRect(m_hOwnerWnd, &m_rcControl, FALSE);
        PostMessageW(m_hOwnerWnd, WM_PAINT, 0, 0);
        return;
    }
    // Paint at once, without erasing: the form's WM_PAINT runs before this returns.
    RedrawWindow(m_hOwnerWnd, &m_rcControl, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW);
}
