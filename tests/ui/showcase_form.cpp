/*
 * Builds a demonstration form out of the UI controls: a solid backdrop, labels in several fonts
 * and layouts, four copies of one image button, a toggle with its checked pictures, and a text
 * button whose frame pictures are drawn in code. CreateForm sizes the form, attaches it through
 * FormHost, and then sets up each control and registers it with AddControl. The Label helper does
 * the shared setup for every label. ShowLooks works on controls that CreateForm has already set
 * up, pushing the link, three of the buttons and the disabled state into their non-default looks
 * so that one screen shows them all.
 */
#include "tests/ui/showcase_form.h"

#include "tests/ui/form_host.h"
#include "ui/image_draw.h"
#include "ui/png_resource.h"

#include <algorithm>
#include <cstdint>

// A new brush is created for each paint and deleted afterwards, so repeated paints do not pile up
// GDI objects.
void Backdrop::Paint(HDC hdc) {
    HBRUSH brush = CreateSolidBrush(m_colour);
    FillRect(hdc, &m_rcControl, brush);
    DeleteObject(brush);
}

namespace {

// A 24 x 24 button frame for nine slices of 8: a two-pixel border around a
// flat field, its corners cut in the skin's key colour so that they stay clear.
void DrawFrame(CDibImage* image, COLORREF fill, COLORREF border) {
    // edge is the distance to the nearest side, so edge < 2 paints the two-pixel border. Only the
    // four extreme pixels count as corners. For example, (1, 5) has edge 1 and is border, while
    // (5, 5) has edge 5 and is fill. If Create fails, the picture is left unpainted.
    const int side = 24;
    if (!image->Create(side, side, 24)) return;
    // COLORREF keeps red in its low byte, while the pixel is packed with red high and blue low, so
    // the bytes are reordered.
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

}  // namespace

bool ShowcaseForm::CreateForm() {
    const RECT size{0, 0, 600, 320};
    SetRect(&size);
    // If attaching fails, the function returns before any control is added.
    if (!FormHost::CreateAttached(this)) return false;
    const HINSTANCE module = GetModuleHandleW(nullptr);
    m_backdrop.SetRect(&size);
    AddControl(&m_backdrop);

    // This label and most others get zero-width rectangles. m_cut and m_lines are the only ones
    // that turn auto width off and get a real width.
    Label(&m_title, RECT{20, 12, 20, 44}, L"控件展示 Controls", L"微软雅黑", 24);
    m_title.SetBold(true, false);
    Label(&m_latin, RECT{20, 52, 20, 70}, L"Server list loaded, 12 servers online.", L"宋体", 14);
    Label(&m_cut, RECT{20, 76, 200, 96}, L"这是一段很长的公告文字，放不下时以省略号结尾", L"宋体",
          14);
    m_cut.SetAutoWidth(false, 0);
    Label(&m_lines, RECT{220, 52, 420, 120},
          L"服务器维护公告：今晚二十二点至二十四点停机维护，请提前下线，感谢支持！", L"宋体", 14);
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
    // Buttons are 135 wide (155 - 20) and start 140 apart, at 20, 160, 300 and 440, so the last
    // one ends at 575 inside the 600-wide form. Each caption sits under its button at the same
    // left edge.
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
    // The checked pictures are loaded one by one, and their results are not checked. The checked
    // hover and pressed looks share one resource.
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

// (30, 110) falls inside the link's rows 104 to 122, so the move gives the link its hover colours
// and underline. Button 0 stays in its normal look for comparison.
void ShowcaseForm::ShowLooks() {
    const POINT overLink{30, 110};
    OnMouseMove(0, &overLink);
    m_states[1].SetState(CZuButton::kHover, false);
    m_states[2].SetState(CZuButton::kPressed, false);
    m_states[3].SetEnabled(false, false);
}

// Gives every label the same text colour. Font, size and text are set before the rectangle, and
// the label is registered last.
void ShowcaseForm::Label(CZuLabel* label, RECT rc, const wchar_t* text, const wchar_t* face,
                         int size) {
    label->SetFontFace(face, false);
    label->SetFontSize(size, 0, false);
    label->SetText(text, false);
    label->SetTextColor(RGB(235, 228, 210), false);
    label->SetRect(&rc);
    AddControl(label);
}
