/*
 * Implements the off-screen test canvas: a memory DC with a 32-bit DIB section whose pixels are
 * read straight from memory. It also provides helpers that draw reference text on a canvas and
 * measure text. Tests paint into a Canvas, then read single pixels with At, compare two canvases,
 * count ink, or print an ink map for failure messages.
 */
#include "tests/ui/canvas.h"

Canvas::Canvas(int width, int height, COLORREF fill)
    : m_nWidth(width), m_nHeight(height), m_hDC(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row y starts at index y * width.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_hBitmap = CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_pBits = static_cast<std::uint32_t*>(bits);
    // The old bitmap is kept so the destructor can select it back before the DIB is deleted.
    m_hOld = SelectObject(m_hDC, m_hBitmap);
    const std::uint32_t pixel =
        (GetRValue(fill) << 16) | (GetGValue(fill) << 8) | GetBValue(fill) | 0xFF000000u;
    for (int i = 0; i < width * height; ++i) m_pBits[i] = pixel;
}

Canvas::~Canvas() {
    // The DIB is deselected first, because a bitmap still selected into a DC cannot be deleted.
    SelectObject(m_hDC, m_hOld);
    DeleteObject(m_hBitmap);
    DeleteDC(m_hDC);
}

COLORREF Canvas::At(int x, int y) const {
    // Flushes batched GDI drawing so the memory read sees every finished paint.
    GdiFlush();
    const std::uint32_t p = m_pBits[y * m_nWidth + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool Canvas::SameAs(const Canvas& other, int top, int bottom) const {
    if (bottom == 0) bottom = m_nHeight;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < m_nWidth; ++x) {
            if (At(x, y) != other.At(x, y)) return false;
        }
    }
    return true;
}

int Canvas::InkIn(COLORREF background, int top, int bottom) const {
    int ink = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < m_nWidth; ++x) ink += At(x, y) != background;
    }
    return ink;
}

std::string Canvas::Describe(COLORREF background) const {
    std::string out;
    for (int y = 0; y < m_nHeight; ++y) {
        for (int x = 0; x < m_nWidth; ++x) out += At(x, y) == background ? '.' : '#';
        out += '\n';
    }
    return out;
}

void DrawReference(const Canvas& canvas, HFONT font, COLORREF colour, const std::wstring& text,
                   RECT box, int lineHeight, UINT format) {
    const int saved = SaveDC(canvas.Dc());
    SelectObject(canvas.Dc(), font);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), colour);
    // Shrinks the box evenly to centre one line, e.g. a 24-high box and a 16-high line give an
    // inset of 4, so the box becomes rows 4..20.
    const LONG inset = (box.bottom - box.top - lineHeight) / 2;
    box.top += inset;
    box.bottom -= inset;
    DrawTextW(canvas.Dc(), text.c_str(), -1, &box, format);
    // Undoes the font, mode and colour selections so the canvas DC is left as it was.
    RestoreDC(canvas.Dc(), saved);
}

SIZE MeasureText(HFONT font, const std::wstring& text) {
    Canvas canvas(1, 1);
    SelectObject(canvas.Dc(), font);
    RECT rc{0, 0, 0, 0};
    // The 1x1 canvas only supplies a DC. DT_CALCRECT measures without drawing, and its return
    // value is the text height.
    const int height = DrawTextW(canvas.Dc(), text.c_str(), -1, &rc, DT_CALCRECT);
    return SIZE{rc.right - rc.left, height};
}
