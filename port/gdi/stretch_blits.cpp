// StretchBlt, AlphaBlend and TransparentBlt between device contexts: the DCs'
// origins and clips applied, then the shared stretching loop.
#include <port/gdi.h>

#include "gdi/dc_target.h"
#include "gdi/stretch_pixels.h"

namespace {

// Prepare fills a Blit with both DCs' targets and the rectangles shifted into pixels. Run then
// passes it, together with the destination clip, to StretchPixels.
struct Blit {
    port::gdi::DcTarget to, from;
    RECT destination, source;  // in pixels
};

// FALSE for an invalid DC or a negative size; an empty size draws nothing.
bool Prepare(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
             int srcWidth, int srcHeight, Blit* blit) {
    // Negative sizes fail before any DC lookup. A zero size passes, and StretchPixels then draws
    // nothing.
    if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) return false;
    if (!port::gdi::GetDcTarget(dest, &blit->to) || !port::gdi::GetDcTarget(src, &blit->from))
        return false;
    // Each DC's origin is added to its own coordinates. For example, x = 5 with origin.x = 10 and
    // width 20 gives columns 15 to 35.
    blit->destination = {x + blit->to.origin.x, y + blit->to.origin.y,
                         x + blit->to.origin.x + width, y + blit->to.origin.y + height};
    blit->source = {srcX + blit->from.origin.x, srcY + blit->from.origin.y,
                    srcX + blit->from.origin.x + srcWidth, srcY + blit->from.origin.y + srcHeight};
    return true;
}

void Run(const Blit& blit, const port::gdi::RowOperation& operation) {
    port::gdi::StretchPixels(blit.to.pixels, blit.to.clip, blit.destination, blit.from.pixels,
                             blit.source, operation);
}

}  // namespace

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
    Blit blit;
    // Only SRCCOPY is drawn; any other rop returns FALSE and touches nothing. Source pixels
    // outside the bitmap are not an error here: StretchPixels leaves their destination pixels
    // alone.
    if (rop != SRCCOPY ||
        !Prepare(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, &blit))
        return FALSE;
    Run(blit, {port::gdi::RowOperation::kCopy});
    return TRUE;
}

BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, BLENDFUNCTION blend) {
    Blit blit;
    if (!Prepare(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, &blit))
        return FALSE;
    // The source rectangle must lie within the source bitmap.
    if (blit.source.left < 0 || blit.source.top < 0 || blit.source.right > blit.from.pixels.width ||
        blit.source.bottom > blit.from.pixels.height)
        return FALSE;
    // AC_SRC_ALPHA selects the per-pixel blend, which uses each source pixel's own alpha scaled by
    // SourceConstantAlpha. Without it, only the constant alpha mixes the two pixels.
    const auto kind = (blend.AlphaFormat & AC_SRC_ALPHA) != 0
                          ? port::gdi::RowOperation::kBlendPerPixel
                          : port::gdi::RowOperation::kBlendConstant;
    Run(blit, {kind, blend.SourceConstantAlpha});
    return TRUE;
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                    int srcWidth, int srcHeight, UINT transparent) {
    Blit blit;
    if (!Prepare(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, &blit))
        return FALSE;
    // A COLORREF keeps red in its low byte, while a pixel word keeps blue there. The key is
    // therefore rebuilt as 0x00RRGGBB: RGB(255, 0, 128) becomes 0x00FF0080, which KeyRow compares
    // with each pixel's low 24 bits.
    const std::uint32_t key = (static_cast<std::uint32_t>(GetRValue(transparent)) << 16) |
                              (static_cast<std::uint32_t>(GetGValue(transparent)) << 8) |
                              GetBValue(transparent);
    Run(blit, {port::gdi::RowOperation::kKeyed, 255, key});
    return TRUE;
}
