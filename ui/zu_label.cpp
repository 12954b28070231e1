/*
 * Draws a label's text inside its paint call and restores the DC afterwards. The font is built
 * only when a setter has marked it dirty. The text is then either fitted on one line, which
 * shrinks an auto-width rectangle to the text and cuts it with an ellipsis, or broken into as many
 * lines as the height allows. Setters store a value and mostly go through FontChanged, so the real
 * work waits for the next paint.
 */
#include "ui/zu_label.h"

#include "base/dc_scope.h"

namespace {

// Room left beside a cut or broken line for the one character that made it too
// wide, so that character still fits.
constexpr int kOverflowReserve = 16;
// Width an auto-width label is widened to before its text or font changes, so the next paint can
// measure freely and shrink it again.
constexpr int kAutoWidthRoom = 800;
const wchar_t kEllipsis[] = L"...";

}  // namespace

CZuLabel::CZuLabel() {
    m_strTypeName = L"CZuLabel";
}

CZuLabel::~CZuLabel() = default;

// With DT_CALCRECT, DrawTextW draws nothing: it moves rc's right edge to the text width and
// returns the text height.
SIZE CZuLabel::Measure(HDC hdc, const std::wstring& text, const RECT& box) {
    RECT rc = box;
    const int height = DrawTextW(hdc, text.c_str(), -1, &rc, DT_CALCRECT);
    return SIZE{rc.right - rc.left, height};
}

RECT CZuLabel::CentreVertically(RECT box, int lineHeight) {
    // Example: a 30-pixel box and a 14-pixel line give an inset of 8, leaving a 14-pixel box; a
    // line taller than the box makes the inset negative, and the box grows.
    const LONG inset = (box.bottom - box.top - lineHeight) / 2;
    box.top += inset;
    box.bottom -= inset;
    return box;
}

void CZuLabel::EnsureFont() {
    // A font adopted through SetFont stays until a setter marks the font dirty; then it is
    // replaced by one built from the settings.
    if (!m_bFontDirty) return;
    m_hFont.Reset(nullptr);
    m_hFont.Reset(CreateFontW(m_nFontHeight, 0, 0, 0, m_nWeight, FALSE, m_nUnderline, FALSE,
                              ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, m_strFontFace.c_str()));
    m_bFontDirty = false;
}

void CZuLabel::FontChanged(bool redraw) {
    m_bFontDirty = true;
    if (redraw) Invalidate();
}

void CZuLabel::ReserveAutoWidth() {
    if (m_bAutoWidth) m_rcControl.right = m_rcControl.left + kAutoWidthRoom;
}

// Always returns false; only crossing into or out of the label switches colour and underline, as
// m_bHovering records.
bool CZuLabel::OnMouseMove(WPARAM, const POINT* point) {
    const bool over = HitTest(point);
    if (over) ApplyCursor();
    if (!m_bHoverEffect) return false;
    if (over) {
        if (m_bHovering) return false;
        m_bHovering = true;
        SetUnderline(m_nHoverUnderline, false);
        SetTextColor(m_clrHover, true);
    } else if (m_bHovering) {
        m_bHovering = false;
        SetUnderline(m_nNormalUnderline, false);
        SetTextColor(m_clrNormal, true);
    }
    return false;
}

void CZuLabel::Paint(HDC hdc) {
    if (!m_bVisible) return;
    // Font, colours and background mode all come back with the saved state.
    SavedDc saved(hdc);
    if (m_bOpaque) {
        ::SetBkColor(hdc, m_clrBack);
        SetBkMode(hdc, OPAQUE);
    } else {
        SetBkMode(hdc, TRANSPARENT);
    }
    ::SetTextColor(hdc, m_bEnabled ? m_clrText : m_clrDisabled);
    EnsureFont();
    if (m_hFont) SelectObject(hdc, m_hFont.Get());
    // For multi-line text, the height DrawTextW gives the whole text serves as the line height.
    const SIZE extent = Measure(hdc, m_strText, m_rcControl);
    if (m_bMultiLine) {
        PaintLines(hdc, extent.cy);
    } else {
        PaintSingleLine(hdc, extent);
    }
}

void CZuLabel::PaintSingleLine(HDC hdc, const SIZE& extent) {
    // Example: text 120 wide with a maximum of 100 makes the rectangle 100 wide, which the cut
    // below then has to fit.
    if (m_bAutoWidth) {
        LONG width = extent.cx;
        if (m_nMaxWidth > 0 && width > m_nMaxWidth) width = m_nMaxWidth;
        m_rcControl.right = m_rcControl.left + width;
    }
    const LONG boxWidth = m_rcControl.right - m_rcControl.left;
    std::wstring shown = m_strText;
    // The loop stops on the first candidate that crosses the reserve, keeping the one extra
    // character; if none crosses, the ellipsis replaces the last character.
    if (extent.cx > boxWidth && !m_strText.empty()) {
        // The longest prefix that still leaves the reserve, plus "...".
        for (size_t i = 0; i < m_strText.size(); ++i) {
            shown = m_strText.substr(0, i) + kEllipsis;
            if (Measure(hdc, shown, m_rcControl).cx + kOverflowReserve > boxWidth) break;
        }
    }
    RECT box = CentreVertically(m_rcControl, extent.cy);
    DrawTextW(hdc, shown.c_str(), -1, &box, m_uFormat);
}

void CZuLabel::PaintLines(HDC hdc, int lineHeight) {
    const LONG boxWidth = m_rcControl.right - m_rcControl.left;
    const int pitch = lineHeight + m_nLineSpacing;
    // A negative spacing can make the pitch zero or less, which would divide by zero below.
    if (pitch <= 0) return;
    // Adding one spacing counts the gap the last line does not need: a 100-pixel box, 14-pixel
    // lines and spacing 10 give (100 + 10) / 24 = 4 lines.
    int linesLeft = (m_rcControl.bottom - m_rcControl.top + m_nLineSpacing) / pitch;
    RECT lineBox{m_rcControl.left, m_rcControl.top, m_rcControl.right,
                 m_rcControl.top + lineHeight};
    size_t start = 0;
    const size_t length = m_strText.size();
    while (linesLeft > 0 && start < length) {
        // Grow the line a character at a time until it leaves less than the
        // reserve; that character still belongs to the line.
        size_t end = start + 1;
        while (end < length && Measure(hdc, m_strText.substr(start, end - start), m_rcControl).cx +
                                       kOverflowReserve <=
                                   boxWidth) {
            ++end;
        }
        std::wstring line = m_strText.substr(start, end - start);
        // The last line that fits says that text was left out, in place of its
        // last character.
        if (linesLeft == 1 && end < length) line = line.substr(0, line.size() - 1) + kEllipsis;
        RECT box = lineBox;
        DrawTextW(hdc, line.c_str(), -1, &box, m_uFormat);
        OffsetRect(&lineBox, 0, pitch);
        --linesLeft;
        start = end;
    }
}

void CZuLabel::SetText(const wchar_t* text, bool redraw) {
    ReserveAutoWidth();
    m_strText = text;
    // Clears the cached width so GetTextWidth measures the new text.
    m_nTextWidth = -1;
    FontChanged(redraw);
}

void CZuLabel::SetFontSize(int size, int height, bool redraw) {
    ReserveAutoWidth();
    m_nFontHeight = size;
    if (height > 0) {
        m_nFontHeight = height;
    } else if (m_strFontFace == L"微软雅黑") {
        m_nFontHeight = size - 5;
    }
    FontChanged(redraw);
}

void CZuLabel::SetFontFace(const wchar_t* face, bool redraw) {
    ReserveAutoWidth();
    m_strFontFace = face;
    FontChanged(redraw);
}

void CZuLabel::SetHoverUnderline(int normal, int hover, bool redraw) {
    m_bHoverEffect = true;
    m_nNormalUnderline = normal;
    m_nHoverUnderline = hover;
    m_nUnderline = normal;
    if (redraw) Invalidate();
}

void CZuLabel::SetUnderline(int value, bool redraw) {
    m_nUnderline = value;
    FontChanged(redraw);
}

std::wstring* CZuLabel::GetText(std::wstring* out) {
    *out = m_strText;
    return out;
}

void CZuLabel::SetStateColors(COLORREF normal, COLORREF hover, COLORREF checked, bool redraw) {
    m_bCheckedColor = true;
    m_clrChecked = checked;
    SetHoverColors(normal, hover, redraw);
}

void CZuLabel::SetHoverColors(COLORREF normal, COLORREF hover, bool redraw) {
    m_bHoverEffect = true;
    m_clrNormal = normal;
    m_clrHover = hover;
    m_clrText = normal;
    if (redraw) Invalidate();
}

void CZuLabel::SetTextColor(COLORREF colour, bool redraw) {
    // An unchanged colour neither marks the font nor repaints.
    if (colour == m_clrText) return;
    m_clrText = colour;
    FontChanged(redraw);
}

void CZuLabel::SetDisabledColor(COLORREF colour) {
    m_clrDisabled = colour;
}

void CZuLabel::SetBkColor(COLORREF colour, bool opaque) {
    if (colour == m_clrBack) return;
    m_clrBack = colour;
    m_bOpaque = opaque;
    Invalidate();
}

void CZuLabel::SetFont(HFONT font) {
    m_hFont.Reset(font);
}

void CZuLabel::SetFormat(UINT format) {
    m_uFormat = format;
    if (format != 0) m_bAutoWidth = false;
}

void CZuLabel::SetAutoWidth(bool on, int maxWidth) {
    m_bAutoWidth = on;
    m_nMaxWidth = maxWidth;
}

int CZuLabel::GetTextWidth() {
    // Only SetText clears the cache, so a font change keeps the earlier width. Example: text 250
    // wide with a maximum of 200 caches 200.
    if (m_nTextWidth >= 0) return m_nTextWidth;
    WindowDc dc(m_hOwnerWnd);
    EnsureFont();
    int width = 0;
    {
        SelectedObject font(dc.Get(), m_hFont.Get());
        width = Measure(dc.Get(), m_strText, m_rcControl).cx;
    }
    if (m_nMaxWidth != 0 && m_nMaxWidth < width) width = m_nMaxWidth;
    m_nTextWidth = width;
    return width;
}

void CZuLabel::SetBold(bool bold, bool redraw) {
    // Plain text uses weight 0, which lets the font mapper choose its default weight.
    const int weight = bold ? FW_BOLD : 0;
    if (weight == m_nWeight) return;
    m_nWeight = weight;
    FontChanged(redraw);
}

void CZuLabel::SetEllipsisTail(int count) {
    m_nEllipsisTail = count;
}
