// The toolkit's showcase: one form with labels in Chinese and Latin text (cut,
// wrapped, hovered, disabled), the login form's button in each state, the game
// form's toggle and a nine-sliced text button. Screenshots of it are taken on the
// headless desktop and, for the Windows build, on a real display under Wine.
#pragma once

#include "ui/zu_button.h"
#include "ui/zu_form.h"
#include "ui/zu_label.h"

// Paints its rectangle in one colour: the form's own background.
class Backdrop : public CZuBaseControl {
public:
    // Disabled, so that it is never hit: the mouse reaches the controls above it.
    explicit Backdrop(COLORREF colour) : m_colour(colour) { m_bEnabled = false; }
    void Paint(HDC hdc) override;

private:
    COLORREF m_colour;
};

class ShowcaseForm : public CZuForm {
public:
    ShowcaseForm() : m_backdrop(RGB(38, 32, 44)) {}

    // Creates the 600 x 320 window (through FormHost) and its controls.
    bool CreateForm();
    // Gives the link its hover look and the buttons their states; a later mouse
    // move outside them returns them to normal.
    void ShowLooks();

    Backdrop m_backdrop;
    CZuLabel m_title, m_latin, m_cut, m_lines, m_link, m_disabled;
    CZuLabel m_captions[4];
    CZuButton m_states[4];
    CZuButton m_toggle;
    CZuButton m_text;

private:
    void Label(CZuLabel* label, RECT rc, const wchar_t* text, const wchar_t* face, int size);
};
