// The windowless control that shows one skin picture: blended into its
// rectangle (stretched, at natural size or nine-sliced), or copied opaque, which
// for this client's full-window backgrounds means to the window's origin.
#pragma once

#include "ui/dib_image.h"
#include "ui/zu_control.h"

class CZuImage : public CZuBaseControl {
public:
    CZuImage();
    ~CZuImage() override;

    void Paint(HDC hdc) override;

    int GetImageWidth() const { return m_image.GetWidth(); }
    int GetImageHeight() const { return m_image.GetHeight(); }

    // Forms set these directly: m_bAlpha from LoadPngResource for m_image.
    bool m_bAlpha = false;
    CDibImage m_image;
    bool m_bBlend = true;
    int m_nSliceLeft = 0;
    int m_nSliceTop = 0;
    int m_nSliceRight = 0;
    int m_nSliceBottom = 0;
    bool m_bStretch = true;
};
