/*
 * Paints three flat fills over each other: the whole rectangle in the frame colour, the track
 * inset one pixel on each side, and the done part from the track's left edge.
 */
#include "ui/zu_progress_bar.h"

#include "ui/solid_fill.h"

#include <algorithm>

CZuProgressBar::CZuProgressBar() {
    m_strTypeName = L"CZuProgressBar";
}

void CZuProgressBar::Paint(HDC hdc) {
    if (!m_bVisible) return;
    FillSolid(hdc, m_rcControl, m_clrFrame);
    const RECT track{m_rcControl.left + 1, m_rcControl.top + 1, m_rcControl.right - 1,
                     m_rcControl.bottom - 1};
    FillSolid(hdc, track, m_clrTrack);
    const LONG width = std::max<LONG>(0, track.right - track.left);
    // Integer division truncates: a 98-pixel track at 37 percent fills 36 pixels.
    const RECT done{track.left, track.top, track.left + width * m_nPercent / 100, track.bottom};
    FillSolid(hdc, done, m_clrDone);
}

void CZuProgressBar::SetPercent(int percent, bool redraw) {
    percent = std::clamp(percent, 0, 100);
    if (percent == m_nPercent) return;
    m_nPercent = percent;
    if (redraw) Invalidate();
}

void CZuProgressBar::SetColors(COLORREF frame, COLORREF track, COLORREF done) {
    m_clrFrame = frame;
    m_clrTrack = track;
    m_clrDone = done;
}
