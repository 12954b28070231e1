/*
 * Paints the picture only while it is visible and loaded: blended when m_bBlend is set, otherwise
 * nine-sliced or copied at natural size.
 */
#include "ui/zu_image.h"

#include "ui/image_draw.h"

CZuImage::CZuImage() {
    m_strTypeName = L"CZuImage";
}

CZuImage::~CZuImage() {
    m_image.Destroy();
}

void CZuImage::Paint(HDC hdc) {
    if (!m_bVisible || m_image.IsNull()) return;
    if (m_bBlend) {
        DrawBlendedInRect(&m_image, hdc,
                          {m_rcControl, m_nSliceLeft, m_nSliceTop, m_nSliceRight, m_nSliceBottom,
                           m_bStretch, m_bAlpha, 255, 255});
        return;
    }
    // Nine-slicing needs stretching and at least one axis that ValidSliceAxes accepts for this
    // picture and rectangle; otherwise the picture is copied unscaled.
    const SliceAxes axes = ValidSliceAxes(GetImageWidth(), GetImageHeight(), m_rcControl,
                                          m_nSliceLeft, m_nSliceTop, m_nSliceRight, m_nSliceBottom);
    if (m_bStretch && (axes.horizontal || axes.vertical)) {
        DrawNineSlice(&m_image, hdc, m_rcControl, m_nSliceLeft, m_nSliceTop, m_nSliceRight,
                      m_nSliceBottom, axes, {ImageBlit::kStretched, 0});
        return;
    }
    // Opaque pictures in this client are full-window backgrounds at 0, 0.
    DrawAtOrigin(&m_image, hdc, GetImageWidth(), GetImageHeight());
}
