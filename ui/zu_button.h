// A label drawn over one of eight state pictures (normal, hover, pressed and
// disabled, each also checked), optionally nine-sliced, with its text on top.
// The button only changes its look with the mouse; the form decides what a click
// means (see CZuForm::PressAt and ReleaseAt).
#pragma once

#include "ui/dib_image.h"
#include "ui/zu_label.h"

class CZuButton : public CZuLabel {
public:
    // Mouse states; kRefresh is never stored: it re-applies the current state's look.
    enum State { kNormal = 0, kHover = 1, kPressed = 2, kReleased = 3, kRefresh = 4 };

    CZuButton();
    ~CZuButton() override;

    bool OnLButtonDown(WPARAM flags, const POINT* point) override;
    bool OnLButtonUp(WPARAM flags, const POINT* point) override;
    bool OnMouseMove(WPARAM flags, const POINT* point) override;
    void Paint(HDC hdc) override;
    void SetEnabled(bool enabled, bool redraw) override;

    virtual int GetImageWidth();
    virtual int GetImageHeight();
    virtual void SetState(int state, bool redraw);

    // Loads the normal, hover and pressed pictures; whether the normal one came
    // from a PNG decides between blending and colour keying.
    void LoadImages(HINSTANCE instance, UINT normalId, UINT hoverId, UINT pressedId);
    void SetChecked(bool checked);

    int m_nState = kNormal;
    bool m_bBlend = true;
    bool m_bStretch = true;
    bool m_bChecked = false;
    bool m_bAlpha = false;
    int m_nSliceLeft = 0;
    int m_nSliceTop = 0;
    int m_nSliceRight = 0;
    int m_nSliceBottom = 0;
    int m_nPadLeft = 0;
    int m_nPadTop = 0;
    int m_nPadRight = 0;
    int m_nPadBottom = 0;
    CDibImage* m_imgCurrent;  // one of the eight below, never owned
    CDibImage m_imgNormal;
    CDibImage m_imgHover;
    CDibImage m_imgPressed;
    CDibImage m_imgDisabled;
    CDibImage m_imgCheckedNormal;
    CDibImage m_imgCheckedHover;
    CDibImage m_imgCheckedPressed;
    CDibImage m_imgCheckedDisabled;

private:
    // Sets the text colour of the current state (checked or unchecked look) and
    // picks its picture; true when a picture was found for it.
    bool ApplyLook(bool checked, bool refresh);
    void PaintImage(HDC hdc);
    void PaintText(HDC hdc);
};
