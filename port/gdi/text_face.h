// A typeface at one pixel size as GDI text needs it: cell metrics in whole
// pixels and, per character, a glyph with a whole-pixel advance. Text is laid out
// by adding advances, without kerning or ligatures, as GDI does, so a string is
// exactly as wide as the sum of its characters and measuring agrees with drawing.
// Glyphs come from pango-cairo; the client's Chinese faces map to Noto Sans CJK SC.
#pragma once

#include <port/gdi.h>

#include <cairo.h>

#include <memory>
#include <string_view>

namespace port::gdi {

class TextFace {
public:
    // The face for a logical font. Faces are shared by every font with the same
    // face, size, weight and slant, and live as long as the process.
    static TextFace& For(const LOGFONTW& font);

    int Height() const { return m_height; }  // cell height: ascent + descent
    int Ascent() const { return m_ascent; }
    int Descent() const { return m_height - m_ascent; }
    int InternalLeading() const { return m_internalLeading; }
    int UnderlineOffset() const { return m_underlineOffset; }  // below the baseline
    int LineThickness() const { return m_lineThickness; }
    int Weight() const { return m_weight; }

    int Advance(wchar_t c);
    int Width(std::wstring_view text);
    // Draws the glyphs with the pen starting at (x, baseline), as a coverage mask
    // (alpha) in the cairo context.
    void Draw(cairo_t* cr, double x, double baseline, std::wstring_view text);

    struct Impl;
    explicit TextFace(std::unique_ptr<Impl> impl);
    TextFace(const TextFace&) = delete;
    TextFace& operator=(const TextFace&) = delete;
    ~TextFace();

private:
    std::unique_ptr<Impl> m_impl;
    int m_height = 0;
    int m_ascent = 0;
    int m_internalLeading = 0;
    int m_underlineOffset = 1;
    int m_lineThickness = 1;
    int m_weight = 400;
};

}  // namespace port::gdi
