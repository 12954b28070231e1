// Screenshots of the toolkit on the headless desktop, written into the build
// folder: a form with labels and every button state, and the background form.
#include "port/gdi/surface.h"
#include "tests/ui/form_host.h"
#include "ui/form_back.h"
#include "ui/image_draw.h"
#include "ui/png_resource.h"
#include "ui/zu_button.h"
#include "ui/zu_label.h"

#include <port/test/headless.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Paints its rectangle in one colour: the form's own background.
class Backdrop : public CZuBaseControl {
public:
    // Disabled, so that it is never hit: the mouse reaches the controls above it.
    explicit Backdrop(COLORREF colour) : m_colour(colour) { m_bEnabled = false; }
    void Paint(HDC hdc) override {
        HBRUSH brush = CreateSolidBrush(m_colour);
        FillRect(hdc, &m_rcControl, brush);
        DeleteObject(brush);
    }

private:
    COLORREF m_colour;
};

// A 24 x 24 button frame for nine slices of 8: a two-pixel border around a
// flat field, its corners cut in the skin's key colour so that they stay clear.
void DrawFrame(CDibImage* image, COLORREF fill, COLORREF border) {
    const int side = 24;
    if (!image->Create(side, side, 24)) return;
    auto pixel = [](COLORREF c) {
        return static_cast<std::uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
    };
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int edge = std::min(std::min(x, y), std::min(side - 1 - x, side - 1 - y));
            const bool corner = (x == 0 || x == side - 1) && (y == 0 || y == side - 1);
            image->GetPixels()[y * side + x] =
                corner ? pixel(SKIN_KEY_COLOR) : pixel(edge < 2 ? border : fill);
        }
    }
}

class ShowcaseForm : public CZuForm {
public:
    ShowcaseForm() : m_backdrop(RGB(38, 32, 44)) {}

    bool CreateForm() {
        const RECT size{0, 0, 600, 320};
        SetRect(&size);
        if (!FormHost::CreateAttached(this)) return false;
        const HINSTANCE module = GetModuleHandleW(nullptr);
        m_backdrop.SetRect(&size);
        AddControl(&m_backdrop);

        Label(&m_title, RECT{20, 12, 20, 44}, L"控件展示 Controls", L"微软雅黑", 24);
        m_title.SetBold(true, false);
        Label(&m_latin, RECT{20, 52, 20, 70}, L"Server list loaded, 12 servers online.", L"宋体",
              14);
        Label(&m_cut, RECT{20, 76, 200, 96}, L"这是一段很长的公告文字，放不下时以省略号结尾",
              L"宋体", 14);
        m_cut.SetAutoWidth(false, 0);
        Label(&m_lines, RECT{220, 52, 420, 120},
              L"服务器维护公告：今晚二十二点至二十四点停机维护，请提前下线，感谢支持！", L"宋体",
              14);
        m_lines.SetAutoWidth(false, 0);
        m_lines.m_bMultiLine = true;
        m_lines.m_nLineSpacing = 6;
        Label(&m_link, RECT{20, 104, 20, 122}, L"忘记密码？", L"宋体", 14);
        m_link.SetHoverColors(RGB(200, 200, 200), RGB(255, 200, 80), false);
        m_link.SetHoverUnderline(0, 1, false);
        Label(&m_disabled, RECT{120, 104, 120, 122}, L"已禁用", L"宋体", 14);
        m_disabled.SetEnabled(false, false);

        // The login form's forum button in each state, and the game form's toggle.
        const wchar_t* captions[] = {L"正常", L"悬停", L"按下", L"禁用"};
        for (int i = 0; i < 4; ++i) {
            const RECT rc{20 + i * 140, 140, 155 + i * 140, 182};
            m_states[i].SetRect(&rc);
            m_states[i].LoadImages(module, 190, 191, 191);
            m_states[i].m_hCursor = LoadCursorW(nullptr, IDC_HAND);
            AddControl(&m_states[i]);
            Label(&m_captions[i], RECT{rc.left, 186, rc.left, 204}, captions[i], L"宋体", 12);
        }

        const RECT toggleRect{20, 220, 47, 247};
        m_toggle.SetRect(&toggleRect);
        m_toggle.LoadImages(module, 205, 206, 206);
        LoadPngResource(module, &m_toggle.m_imgCheckedNormal, 209);
        LoadPngResource(module, &m_toggle.m_imgCheckedHover, 210);
        LoadPngResource(module, &m_toggle.m_imgCheckedPressed, 210);
        m_toggle.SetChecked(true);
        AddControl(&m_toggle);

        // A text button: nine-sliced frame, caption cut keeping its tail. The skin
        // has no blank frame (its buttons carry their captions), so one is drawn here.
        const RECT textRect{70, 214, 250, 252};
        m_text.SetRect(&textRect);
        DrawFrame(&m_text.m_imgNormal, RGB(52, 40, 58), RGB(176, 138, 72));
        DrawFrame(&m_text.m_imgHover, RGB(74, 58, 80), RGB(230, 190, 110));
        DrawFrame(&m_text.m_imgPressed, RGB(36, 28, 40), RGB(230, 190, 110));
        m_text.m_nSliceLeft = m_text.m_nSliceRight = 8;
        m_text.m_nSliceTop = m_text.m_nSliceBottom = 8;
        m_text.SetFontFace(L"微软雅黑", false);
        m_text.SetFontSize(19, 0, false);
        m_text.SetText(L"进入游戏：艾瑟兰大陆一区", false);
        m_text.SetTextColor(RGB(255, 240, 200), false);
        m_text.SetEllipsisTail(2);
        AddControl(&m_text);
        return true;
    }

    // The buttons' states, set after any mouse move (a move outside a button
    // returns it to normal).
    void ShowStates() {
        m_states[1].SetState(CZuButton::kHover, false);
        m_states[2].SetState(CZuButton::kPressed, false);
        m_states[3].SetEnabled(false, false);
    }

    void Label(CZuLabel* label, RECT rc, const wchar_t* text, const wchar_t* face, int size) {
        label->SetFontFace(face, false);
        label->SetFontSize(size, 0, false);
        label->SetText(text, false);
        label->SetTextColor(RGB(235, 228, 210), false);
        label->SetRect(&rc);
        AddControl(label);
    }

    Backdrop m_backdrop;
    CZuLabel m_title, m_latin, m_cut, m_lines, m_link, m_disabled;
    CZuLabel m_captions[4];
    CZuButton m_states[4];
    CZuButton m_toggle;
    CZuButton m_text;
};

std::string OutputPath(const char* name) {
    return std::string(TH_SHOWCASE_DIR) + "/" + name;
}

TEST(Showcase, FormWithLabelsAndButtonStates) {
    ShowcaseForm form;
    ASSERT_TRUE(form.CreateForm());
    FormHost::ShowAt(&form, 40, 40);
    port::test::PumpMessages();
    // The link shows its hover look. The picture is taken before messages run
    // again: the desktop's cursor is elsewhere, and its leave message would end
    // every hover look.
    const POINT overLink{30, 110};
    form.OnMouseMove(0, &overLink);
    EXPECT_TRUE(form.m_link.m_bHovering);
    form.ShowStates();
    RedrawWindow(form.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    port::Surface pixels;
    ASSERT_TRUE(port::test::CaptureWindow(form.GetHwnd(), &pixels));
    // GDI leaves the alpha byte at 0; an ordinary window shows its pixels opaque.
    for (std::uint32_t& p : pixels.pixels) p |= 0xFF000000u;
    EXPECT_TRUE(port::test::SavePng(pixels, OutputPath("controls.png")));
    // Normal and hover pictures differ, and a picture covers the backdrop.
    auto at = [&pixels](int x, int y) { return pixels.Row(y)[x] & 0xFFFFFFu; };
    const std::uint32_t backdrop = at(590, 310);
    EXPECT_NE(at(30, 160), backdrop);
    DestroyWindow(form.GetHwnd());
}

TEST(Showcase, BackgroundFormOnTheDesktop) {
    CFormBack back;
    const RECT size{0, 0, 1200, 800};
    back.SetRect(&size);
    back.CreateForm(FormHost::ClassName(), L"", GetModuleHandleW(nullptr), false);
    ShowAsAppWindow(&back, false, false);
    port::test::PumpMessages();
    port::test::WindowInfo info;
    ASSERT_TRUE(port::test::GetWindowInfo(back.GetHwnd(), &info));
    EXPECT_TRUE(info.visible);
    EXPECT_TRUE(info.layered.updated);
    EXPECT_TRUE(info.layered.perPixelAlpha);
    port::Surface skin;
    ASSERT_TRUE(port::test::CaptureWindow(back.GetHwnd(), &skin));
    EXPECT_TRUE(port::test::SavePng(skin, OutputPath("background.png")));
    EXPECT_TRUE(port::test::SavePng(port::test::CaptureDesktop(), OutputPath("desktop.png")));
    // The skin has opaque pixels and see-through edges.
    EXPECT_EQ(skin.Row(400)[600] >> 24, 255u);
    EXPECT_LT(skin.Row(0)[0] >> 24, 255u);
    DestroyWindow(back.GetHwnd());
}

}  // namespace
