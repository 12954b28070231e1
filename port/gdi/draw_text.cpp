// DrawTextW and the text measurements: lines from text_layout, glyphs
// from text_face, pixels through a coverage mask blended in the DC's text colour.
#include <port/gdi.h>

#include "gdi/brush.h"
#include "gdi/dc.h"
#include "gdi/dc_target.h"
#include "gdi/font.h"
#include "gdi/text_face.h"
#include "gdi/text_layout.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace port::gdi {

namespace {

// A negative count means the text ends at its first null character.
std::wstring TextOf(LPCWSTR text, int count) {
    if (count < 0) return std::wstring(text);
    return std::wstring(text, static_cast<size_t>(count));
}

// The result is inverted when a and b do not overlap; IsEmpty catches that.
RECT Intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// Blends one channel by coverage out of 255, rounded to nearest: under 0, over 255 and coverage
// 128 give (32640 + 127) / 255 = 128.
std::uint8_t Mix(std::uint32_t under, std::uint32_t over, std::uint32_t coverage) {
    return static_cast<std::uint8_t>((under * (255 - coverage) + over * coverage + 127) / 255);
}

// Draws one line whose cell (text width x line height) has its top-left corner at
// the logical point (x, y), clipped to `limit` (logical) unless it is null.
void DrawLine(HDC dc, const TextLine& line, LOGFONTW font, TextFace& face, int x, int y,
              const RECT* limit) {
    DcTarget target;
    // The Dc is looked up as well as the target, because the text and background colours and mode
    // live in its state.
    Dc* d = Find<Dc>(dc);
    if (d == nullptr || !GetDcTarget(dc, &target)) return;
    const POINT o = target.origin;
    // The cell and the optional limit are moved from logical coordinates to pixels by the target
    // origin before clipping.
    const RECT cell{x + o.x, y + o.y, x + line.width + o.x, y + face.Height() + o.y};
    RECT clip = target.clip;
    if (limit != nullptr) {
        clip = Intersection(clip, RECT{limit->left + o.x, limit->top + o.y, limit->right + o.x,
                                       limit->bottom + o.y});
    }
    const RECT area = Intersection(cell, clip);
    if (IsEmpty(area)) return;
    // The opaque background covers only the visible part of the cell, not the whole rectangle
    // passed to DrawTextW.
    if (d->state.backMode == OPAQUE) {
        const std::uint32_t back = PixelOf(d->state.backColor);
        for (LONG row = area.top; row < area.bottom; ++row) {
            std::fill(target.pixels.Row(row) + area.left, target.pixels.Row(row) + area.right,
                      back);
        }
    }

    // Coverage of the glyphs and lines over the visible part of the cell.
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // The mask holds just the visible area; translating by the cell's offset from it (cell.left 10
    // and area.left 15 give -5) lets glyphs be drawn in cell coordinates while only visible
    // columns are stored.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(mask);
    cairo_translate(cr, cell.left - area.left, cell.top - area.top);
    // The baseline sits one ascent below the top of the cell.
    const int baseline = face.Ascent();
    face.Draw(cr, 0, baseline, line.text);
    const int thickness = face.LineThickness();
    if (font.lfUnderline) {
        cairo_rectangle(cr, 0, baseline + face.UnderlineOffset(), line.width, thickness);
    }
    if (font.lfStrikeOut) {
        // The strikeout lies a third of the ascent above the baseline.
        cairo_rectangle(cr, 0, baseline - face.Ascent() / 3, line.width, thickness);
    }
    // A non-negative index underlines that one character only, starting after the width of the
    // text before it.
    if (line.underlined >= 0) {
        const std::wstring_view before(line.text.data(), static_cast<size_t>(line.underlined));
        cairo_rectangle(cr, face.Width(before), baseline + face.UnderlineOffset(),
                        face.Advance(line.text[static_cast<size_t>(line.underlined)]), thickness);
    }
    // One fill paints every glyph and line rectangle into the mask together.
    cairo_fill(cr);
    cairo_destroy(cr);
    // Flushed before its bytes are read directly, so cairo's drawing has reached memory.
    cairo_surface_flush(mask);

    const COLORREF color = d->state.textColor;
    const unsigned char* coverage = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int row = 0; row < height; ++row) {
        std::uint32_t* pixels = target.pixels.Row(area.top + row) + area.left;
        const unsigned char* a = coverage + static_cast<ptrdiff_t>(row) * stride;
        for (int col = 0; col < width; ++col) {
            // Pixels with no coverage are skipped, keeping the background or earlier drawing
            // there.
            if (a[col] == 0) continue;
            const std::uint32_t p = pixels[col];
            // GDI leaves the alpha byte of what it draws at 0.
            pixels[col] =
                (static_cast<std::uint32_t>(Mix((p >> 16) & 0xFF, GetRValue(color), a[col]))
                 << 16) |
                (static_cast<std::uint32_t>(Mix((p >> 8) & 0xFF, GetGValue(color), a[col])) << 8) |
                Mix(p & 0xFF, GetBValue(color), a[col]);
        }
    }
    cairo_surface_destroy(mask);
}

}  // namespace

}  // namespace port::gdi

using port::gdi::TextFace;
using port::gdi::TextLine;

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    if (text == nullptr || rect == nullptr || port::gdi::Find<port::gdi::Dc>(dc) == nullptr) {
        return 0;
    }
    const LOGFONTW font = port::gdi::SelectedFont(dc);
    TextFace& face = TextFace::For(font);
    // A rectangle whose right edge lies left of its left edge counts as zero wide.
    const int boxWidth = std::max<LONG>(0, rect->right - rect->left);
    const std::vector<TextLine> lines =
        port::gdi::LayOutText(port::gdi::TextOf(text, count), format, boxWidth,
                              [&face](wchar_t c) { return face.Advance(c); });
    const int lineHeight = face.Height();
    const int total = lineHeight * static_cast<int>(lines.size());
    // DT_CALCRECT only measures: the rectangle is set to the widest line by the total height and
    // nothing is drawn.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines) widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    // Vertical placement applies to a single line only.
    int top = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) {
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        } else if (format & DT_BOTTOM) {
            top = rect->bottom - lineHeight;
        }
    }
    // Unless DT_NOCLIP, each line is clipped to the caller's rectangle.
    const RECT* limit = (format & DT_NOCLIP) ? nullptr : rect;
    int y = top;
    for (const TextLine& line : lines) {
        int x = rect->left;
        if (format & DT_CENTER) {
            // A line wider than the box starts left of rect->left when centred.
            x = rect->left + (boxWidth - line.width) / 2;
        } else if (format & DT_RIGHT) {
            x = rect->right - line.width;
        }
        port::gdi::DrawLine(dc, line, font, face, x, y, limit);
        y += lineHeight;
    }
    // With vertical placement the result is the text's bottom measured from rect->top: 7 + 16 = 23
    // in the example above.
    if (format & (DT_VCENTER | DT_BOTTOM)) return top - rect->top + total;
    return total;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
    // Here a negative count fails instead of meaning null-terminated text.
    if (text == nullptr || size == nullptr || count < 0 ||
        port::gdi::Find<port::gdi::Dc>(dc) == nullptr) {
        return FALSE;
    }
    TextFace& face = TextFace::For(port::gdi::SelectedFont(dc));
    size->cx = face.Width(std::wstring_view(text, static_cast<size_t>(count)));
    size->cy = face.Height();
    return TRUE;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
    if (metrics == nullptr || port::gdi::Find<port::gdi::Dc>(dc) == nullptr) return FALSE;
    const LOGFONTW font = port::gdi::SelectedFont(dc);
    TextFace& face = TextFace::For(font);
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = face.Height();
    metrics->tmAscent = face.Ascent();
    metrics->tmDescent = face.Descent();
    metrics->tmInternalLeading = face.InternalLeading();
    // The average width is the advance of 'x', the maximum that of a wide ideograph.
    metrics->tmAveCharWidth = face.Advance(L'x');
    metrics->tmMaxCharWidth = face.Advance(L'中');
    metrics->tmWeight = face.Weight();
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFFFF;
    metrics->tmDefaultChar = L'?';
    metrics->tmBreakChar = L' ';
    metrics->tmItalic = font.lfItalic;
    metrics->tmUnderlined = font.lfUnderline;
    metrics->tmStruckOut = font.lfStrikeOut;
    metrics->tmPitchAndFamily = font.lfPitchAndFamily;
    metrics->tmCharSet = font.lfCharSet;
    return TRUE;
}
