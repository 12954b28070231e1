// A windowless text control. It builds its own GDI font lazily from its settings,
// draws with DrawTextW into the form's DC, can shrink its rectangle to the text,
// cuts text that does not fit with "...", breaks text over several lines between
// any two characters, and changes colour and underline while the mouse is over it.
#pragma once

#include "base/gdi_object.h"
#include "ui/zu_control.h"

#include <string>

class CZuLabel : public CZuBaseControl {
public:
    CZuLabel();
    ~CZuLabel() override;

    bool OnMouseMove(WPARAM flags, const POINT* point) override;
    void Paint(HDC hdc) override;

    virtual void SetText(const wchar_t* text, bool redraw);
    // size is the font height; a positive height overrides it; without one the
    // face "微软雅黑" is made 5 pixels smaller to match the other face's look.
    virtual void SetFontSize(int size, int height, bool redraw);
    virtual void SetFontFace(const wchar_t* face, bool redraw);
    virtual void SetHoverUnderline(int normal, int hover, bool redraw);
    virtual void SetUnderline(int value, bool redraw);
    virtual std::wstring* GetText(std::wstring* out);
    virtual void SetStateColors(COLORREF normal, COLORREF hover, COLORREF checked, bool redraw);
    virtual void SetHoverColors(COLORREF normal, COLORREF hover, bool redraw);
    virtual void SetTextColor(COLORREF colour, bool redraw);
    virtual void SetDisabledColor(COLORREF colour);
    virtual void SetBkColor(COLORREF colour, bool opaque);
    // Adopts the font: the label deletes it when it replaces it.
    virtual void SetFont(HFONT font);
    // A non-zero DrawTextW format turns the automatic width off.
    virtual void SetFormat(UINT format);
    virtual void SetAutoWidth(bool on, int maxWidth);
    // Single-line text width, measured once per text and capped by the maximum width.
    virtual int GetTextWidth();
    virtual void SetBold(bool bold, bool redraw);
    virtual void SetEllipsisTail(int count);

    std::wstring m_strText;
    int m_nFontHeight = 12;
    std::wstring m_strFontFace = L"宋体";
    int m_nUnderline = 0;
    COLORREF m_clrText = 0;
    COLORREF m_clrBack = 0;
    bool m_bOpaque = false;
    GdiObject<HFONT> m_hFont;
    bool m_bFontDirty = false;
    UINT m_uFormat = 0;
    bool m_bAutoWidth = true;
    int m_nMaxWidth = 0;
    int m_nTextWidth = -1;
    int m_nWeight = 0;
    int m_nEllipsisTail = 0;
    bool m_bMultiLine = false;
    int m_nLineSpacing = 10;
    bool m_bHoverEffect = false;
    bool m_bCheckedColor = false;
    bool m_bHovering = false;
    int m_nHoverUnderline = 0;
    int m_nNormalUnderline = 0;
    COLORREF m_clrChecked = 0;
    COLORREF m_clrHover = 0;
    COLORREF m_clrNormal = 0;
    COLORREF m_clrDisabled = RGB(170, 170, 170);

protected:
    // Rebuilds the font when a setting changed since it was last built.
    void EnsureFont();
    // Single-line extent of the text as DrawTextW measures it from `box`.
    static SIZE Measure(HDC hdc, const std::wstring& text, const RECT& box);
    // Shrinks `box` at top and bottom so a line of height `lineHeight` is centred.
    static RECT CentreVertically(RECT box, int lineHeight);

private:
    void PaintLines(HDC hdc, int lineHeight);
    void PaintSingleLine(HDC hdc, const SIZE& extent);
    // Marks the font for rebuilding and repaints when asked.
    void FontChanged(bool redraw);
    // Before the text or font changes, an auto-width label gets room to grow
    // again: its next paint shrinks it to the new text.
    void ReserveAutoWidth();
};
