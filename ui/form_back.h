// The back half of the login screen: a per-pixel-alpha layered window showing the
// skin picture, owning the taskbar button, and dragging the front form along when
// it moves. It has no controls; the skin is pushed once and the system keeps it.
#pragma once

#include "ui/dib_image.h"
#include "ui/zu_form.h"

#include <thread>

class CFormBack : public CZuForm {
public:
    CFormBack() = default;
    ~CFormBack() override;

    bool OnLButtonDown(WPARAM flags, const POINT* point) override;
    void OnMove() override;
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Creates the window with the application's class, title and module and makes
    // it layered (topmost when asked). The skin is decoded meanwhile on a thread of
    // its own, while the display opens and the login page starts; ShowSkin pushes
    // it. Always true.
    bool CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                    bool topMost);
    // Waits for the decoded skin and hands it to the system.
    void ShowSkin();
    // The form kept on top of this one, at its client origin.
    void SetFrontForm(CZuForm* front);

private:
    void WaitForSkin();

    CZuForm* m_pFrontForm = nullptr;
    std::thread m_skinDecoder;
    CDibImage m_skin;
    bool m_skinDecoded = false;
};

// Window command that starts the system's move loop with the mouse (SC_MOVE + 2).
constexpr WPARAM SC_DRAGMOVE = 0xF012;
