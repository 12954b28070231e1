/*
 * Each draw selects the picture into a temporary memory DC, blits from it with one GDI call, and
 * releases the DC on return. ImageDc makes no DC for a null or empty picture, so each draw returns
 * FALSE before touching the target. DrawImageBlit turns destination and source rectangles into the
 * position-and-size arguments of the chosen draw.
 */
#include "ui/image_draw.h"

#include "base/dc_scope.h"

namespace {

// The picture selected into a memory DC for the length of one blit; null when
// there is no picture. Members go in reverse: the bitmap is deselected before
// the DC is deleted.
class ImageDc {
public:
    // The memory DC is created only when there is a picture. Without one, nothing is selected and
    // Get returns null.
    ImageDc(CDibImage* image, HDC target)
        : m_dc(target, image != nullptr && !image->IsNull()),
          m_selected(m_dc.Get(), m_dc.Get() != nullptr ? image->GetHandle() : nullptr) {}
    HDC Get() const { return m_dc.Get(); }

private:
    MemoryDc m_dc;
    SelectedObject m_selected;
};

}  // namespace

BOOL DrawAlpha(CDibImage* image, HDC hdc, int x, int y, int width, int height, int srcX, int srcY,
               int srcWidth, int srcHeight, BYTE constantAlpha) {
    ImageDc source(image, hdc);
    if (source.Get() == nullptr) return FALSE;
    // AC_SRC_ALPHA is set only for 32-bit pictures. The others hold 0 in the alpha byte and would
    // vanish if blended per pixel. constantAlpha scales the result in both cases.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, constantAlpha,
                              static_cast<BYTE>(image->HasAlphaChannel() ? AC_SRC_ALPHA : 0)};
    return AlphaBlend(hdc, x, y, width, height, source.Get(), srcX, srcY, srcWidth, srcHeight,
                      blend);
}

BOOL DrawKeyed(CDibImage* image, HDC hdc, int x, int y, int width, int height, int srcX, int srcY,
               int srcWidth, int srcHeight) {
    ImageDc source(image, hdc);
    if (source.Get() == nullptr) return FALSE;
    // Pixels exactly equal to SKIN_KEY_COLOR are skipped, and the rest are stretched to the
    // destination.
    return TransparentBlt(hdc, x, y, width, height, source.Get(), srcX, srcY, srcWidth, srcHeight,
                          SKIN_KEY_COLOR);
}

BOOL DrawStretched(CDibImage* image, HDC hdc, int x, int y, int width, int height, int srcX,
                   int srcY, int srcWidth, int srcHeight) {
    ImageDc source(image, hdc);
    if (source.Get() == nullptr) return FALSE;
    return StretchBlt(hdc, x, y, width, height, source.Get(), srcX, srcY, srcWidth, srcHeight,
                      SRCCOPY);
}

BOOL DrawAtOrigin(CDibImage* image, HDC hdc, int width, int height) {
    ImageDc source(image, hdc);
    if (source.Get() == nullptr) return FALSE;
    // Draws without stretching: the width x height area at the picture's origin goes to the DC's
    // origin.
    return BitBlt(hdc, 0, 0, width, height, source.Get(), 0, 0, SRCCOPY);
}

BOOL DrawImageBlit(const ImageBlit& blit, CDibImage* image, HDC hdc, const RECT& dst,
                   const RECT& src) {
    // Sizes come from the rectangles' edges, so an inverted rectangle gives a negative size that
    // is passed on unchanged.
    const int w = dst.right - dst.left, h = dst.bottom - dst.top;
    const int sw = src.right - src.left, sh = src.bottom - src.top;
    switch (blit.kind) {
        case ImageBlit::kAlpha:
            return DrawAlpha(image, hdc, dst.left, dst.top, w, h, src.left, src.top, sw, sh,
                             blit.constantAlpha);
        case ImageBlit::kKeyed:
            return DrawKeyed(image, hdc, dst.left, dst.top, w, h, src.left, src.top, sw, sh);
        case ImageBlit::kStretched:
            return DrawStretched(image, hdc, dst.left, dst.top, w, h, src.left, src.top, sw, sh);
    }
    // Reached only for a kind value outside the enum.
    return FALSE;
}
