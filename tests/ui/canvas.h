// An off-screen 32-bit drawing target for pixel checks: a memory DC with a
// top-down DIB section, filled with one colour.
#pragma once

#include "base/platform.h"

#include <cstdint>
#include <string>

class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255));
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    HDC Dc() const { return m_hDC; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // The colour at a pixel, as a COLORREF (alpha dropped).
    COLORREF At(int x, int y) const;
    // Same colours in the band of rows [top, bottom) (all rows when bottom is 0).
    bool SameAs(const Canvas& other, int top = 0, int bottom = 0) const;
    // Pixels in the band whose colour differs from `background`.
    int InkIn(COLORREF background, int top, int bottom) const;
    // The ink as rows of '#' and '.', for failure messages.
    std::string Describe(COLORREF background) const;

private:
    int m_nWidth;
    int m_nHeight;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    std::uint32_t* m_pBits = nullptr;
};

// Draws `text` with DrawTextW the way a label places a single line: the font
// selected, transparent background, the box shrunk to centre a line of `lineHeight`.
void DrawReference(const Canvas& canvas, HFONT font, COLORREF colour, const std::wstring& text,
                   RECT box, int lineHeight, UINT format);
// Width and line height of a single line of text as DrawTextW measures it.
SIZE MeasureText(HFONT font, const std::wstring& text);
