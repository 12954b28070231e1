// A windowless progress bar in flat colours: a framed track and the part of it
// that is done, from the left.
#pragma once

#include "ui/zu_control.h"

class CZuProgressBar : public CZuBaseControl {
public:
    CZuProgressBar();

    void Paint(HDC hdc) override;

    // Clamps to 0..100; repaints only when the done part changes.
    void SetPercent(int percent, bool redraw);
    int GetPercent() const { return m_nPercent; }
    void SetColors(COLORREF frame, COLORREF track, COLORREF done);

private:
    int m_nPercent = 0;
    COLORREF m_clrFrame = RGB(0, 0, 0);
    COLORREF m_clrTrack = RGB(64, 64, 64);
    COLORREF m_clrDone = RGB(255, 255, 255);
};
