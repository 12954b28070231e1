// The frame of the client's own small skinned windows, the social login window and
// the update's progress window: a title strip of 27 pixels with yellow text, side
// borders of 3 pixels and a bottom border of 4, drawn from the social login's
// pictures so that the two windows look like one family.
#pragma once

#include "base/platform.h"
#include "ui/zu_form.h"
#include "ui/zu_image.h"

class CSkinFrame {
public:
    static constexpr LONG kTitleHeight = 27;
    static constexpr LONG kBorder = 3;
    static constexpr LONG kBottomBorder = 4;
    static constexpr COLORREF kTitleColor = RGB(255, 255, 0);

    // Loads the pictures and adds them to `form`, below what the form adds later.
    void AddTo(CZuForm* form, HINSTANCE instance);
    // Places the strips along the edges of a client area of `width` x `height`.
    void Layout(LONG width, LONG height);
    // The title strip: a press there drags the window.
    bool IsTitle(const CZuBaseControl* control) const { return control == &m_title; }
    // The title strip's height as drawn (its picture's, or the frame's own).
    LONG TitleHeight() const;

    CZuImage m_title;
    CZuImage m_left;
    CZuImage m_right;
    CZuImage m_bottom;
};
