// The back half of the login screen: a per-pixel-alpha layered window showing the
// skin picture, owning the taskbar button, and dragging the front form along when
// it moves. It has no controls; the skin is pushed once and the system keeps it.
#pragma once

#include "ui/dib_image.h"
#include "ui/zu_form.h"

class CFormBack : public CZuForm {
public:
    CFormBack() = default;
    ~CFormBack() override;

    bool OnLButtonDown(WPARAM flags, const POINT* point) override;
    void OnMove() override;
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Creates the window with the application's class, title and module, makes it
    // layered (topmost when asked) and pushes the skin. The skin is decoded on a
    // thread of its own meanwhile: the first window opens the display, which takes
    // longer. Always true.
    bool CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                    bool topMost);
    // The form kept on top of this one, at its client origin.
    void SetFrontForm(CZuForm* front);

private:
    void RenderBackground(CDibImage* skin, bool decoded);

    CZuForm* m_pFrontForm = nullptr;
};

// Window command that starts the system's move loop with the mouse (SC_MOVE + 2).
constexpr WPARAM SC_DRAGMOVE = 0xF012;
