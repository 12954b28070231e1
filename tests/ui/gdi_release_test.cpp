// Every GDI object a form's controls create goes away with them.
#include "tests/ui/canvas.h"
#include "tests/ui/form_host.h"
#include "ui/form_back.h"
#include "ui/zu_button.h"
#include "ui/zu_image.h"
#include "ui/zu_label.h"

#include <gtest/gtest.h>

namespace {

// A form with the kinds of controls the client's forms hold.
class SampleForm : public CZuForm {
public:
    bool CreateForm() {
        const RECT size{0, 0, 320, 200};
        SetRect(&size);
        // If the window cannot be created the controls are never added and the test stops at its
        // ASSERT.
        if (!FormHost::CreateAttached(this)) return false;
        const RECT titleRect{10, 10, 300, 40};
        m_title.SetRect(&titleRect);
        // Face, size, text and hover settings give the label a font to build and later rebuild on
        // hover.
        m_title.SetFontFace(L"微软雅黑", false);
        m_title.SetFontSize(20, 0, false);
        m_title.SetText(L"欢迎 Welcome", false);
        m_title.SetHoverColors(RGB(0, 0, 0), RGB(0, 0, 255), false);
        m_title.SetHoverUnderline(0, 1, false);
        AddControl(&m_title);
        const RECT buttonRect{10, 60, 110, 90};
        m_button.SetRect(&buttonRect);
        // The button gets 100×30, 32-bit normal and hover pictures of its own.
        m_button.m_imgNormal.Create(100, 30, 32);
        m_button.m_imgHover.Create(100, 30, 32);
        m_button.SetText(L"进入游戏", false);
        AddControl(&m_button);
        // A nine-sliced, alpha-blended picture: each piece goes through AlphaBlend.
        const RECT pictureRect{120, 60, 300, 180};
        m_picture.SetRect(&pictureRect);
        m_picture.m_image.Create(40, 40, 32);
        m_picture.m_bAlpha = true;
        // 10-pixel slices on each side of the 40×40 picture, spread over a 180×120 rectangle.
        m_picture.m_nSliceLeft = m_picture.m_nSliceTop = 10;
        m_picture.m_nSliceRight = m_picture.m_nSliceBottom = 10;
        AddControl(&m_picture);
        return true;
    }
    CZuLabel m_title;
    CZuButton m_button;
    CZuImage m_picture;
};

TEST(GdiRelease, FormWithLabelsAndButtonsLeavesNoObjectBehind) {
    const long before = LiveGdiObjects();
#ifdef _WIN32
    // A zero count means none was reported; the EXPECT_GT below could then never hold.
    if (before == 0) GTEST_SKIP() << "this system does not count GDI objects";
#endif
    {
        SampleForm form;
        ASSERT_TRUE(form.CreateForm());
        FormHost::ShowAt(&form, 0, 0);
        // Paint, hover (rebuilds the label's font) and resize (sets a region).
        RedrawWindow(form.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const POINT over{20, 20}, away{200, 150};
        form.OnMouseMove(0, &over);
        form.OnMouseMove(0, &away);
        SetWindowPos(form.GetHwnd(), nullptr, 0, 0, 400, 250,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RedrawWindow(form.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // Objects did get created, so the final equality is not trivially true.
        EXPECT_GT(LiveGdiObjects(), before);
        // The window goes first, while the form still exists; leaving the scope then destroys the
        // form and its controls.
        DestroyWindow(form.GetHwnd());
    }
    // Measured after the scope closes, once every control's destructor has run.
    EXPECT_EQ(LiveGdiObjects(), before);
}

TEST(GdiRelease, BackgroundFormFreesItsOffScreenSurface) {
    const long before = LiveGdiObjects();
#ifdef _WIN32
    if (before == 0) GTEST_SKIP() << "this system does not count GDI objects";
#endif
    {
        CFormBack back;
        const RECT size{0, 0, 1200, 800};
        back.SetRect(&size);
        // A 1200×800 background surface is made for the form; destroying the window and the form
        // must free it.
        back.CreateForm(FormHost::ClassName(), L"", FormHost::Instance(), false);
        DestroyWindow(back.GetHwnd());
    }
    EXPECT_EQ(LiveGdiObjects(), before);
}

}  // namespace
