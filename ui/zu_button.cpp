/*
 * Keeps a button's look in step with the mouse and its checked flag. Mouse handlers and SetChecked
 * go through SetState, which stores the state (kRefresh aside) and asks ApplyLook for the checked
 * look, then the unchecked one; ApplyLook sets the text colour and points m_imgCurrent at a
 * picture. SetEnabled picks pictures itself. Paint draws m_imgCurrent, then the text, cut with an
 * ellipsis when too wide.
 */
#include "ui/zu_button.h"

#include "base/dc_scope.h"
#include "ui/image_draw.h"
#include "ui/png_resource.h"

namespace {

// Same reserve as the label's cut: room for the character that overflowed.
constexpr int kOverflowReserve = 16;
const wchar_t kEllipsis[] = L"...";
// A whole (not sliced) picture is blended at 254, the sliced pieces at 255.
constexpr BYTE kWholeAlpha = 254;
constexpr BYTE kSliceAlpha = 255;

}  // namespace

// m_imgCurrent starts at the normal picture and is only ever pointed at a member, so Paint and the
// size getters dereference it unchecked.
CZuButton::CZuButton() : m_imgCurrent(&m_imgNormal) {
    m_strTypeName = L"CZuButton";
    m_uFormat = DT_CENTER;
    m_bAutoWidth = false;
}

CZuButton::~CZuButton() = default;

bool CZuButton::OnLButtonDown(WPARAM, const POINT*) {
    ApplyCursor();
    SetState(kPressed, true);
    return false;
}

// kReleased looks like hover: ApplyLook treats it as hot.
bool CZuButton::OnLButtonUp(WPARAM, const POINT*) {
    ApplyCursor();
    SetState(kReleased, true);
    return false;
}

bool CZuButton::OnMouseMove(WPARAM flags, const POINT* point) {
    CZuLabel::OnMouseMove(flags, point);
    // HitTest is false for a hidden or disabled button, so it drops to kNormal.
    SetState(HitTest(point) ? kHover : kNormal, true);
    return false;
}

// The normal picture's size stands in while the current one is empty; 0 when both are.
int CZuButton::GetImageWidth() {
    if (!m_imgCurrent->IsNull()) return m_imgCurrent->GetWidth();
    return m_imgNormal.IsNull() ? 0 : m_imgNormal.GetWidth();
}

int CZuButton::GetImageHeight() {
    if (!m_imgCurrent->IsNull()) return m_imgCurrent->GetHeight();
    return m_imgNormal.IsNull() ? 0 : m_imgNormal.GetHeight();
}

bool CZuButton::ApplyLook(bool checked, bool refresh) {
    const bool hot = m_nState == kHover || m_nState == kReleased;
    const bool pressed = m_nState == kPressed;
    // The colour is set without repainting: the caller repaints once for both.
    if (checked && m_bCheckedColor) {
        CZuLabel::SetTextColor(m_clrChecked, false);
    } else if (m_bHoverEffect) {
        CZuLabel::SetTextColor(hot || pressed ? m_clrHover : m_clrNormal, false);
    }
    CDibImage& normal = checked ? m_imgCheckedNormal : m_imgNormal;
    CDibImage* image = &normal;
    if (hot || pressed) {
        image = hot ? (checked ? &m_imgCheckedHover : &m_imgHover)
                    : (checked ? &m_imgCheckedPressed : &m_imgPressed);
        // Without a picture for the state, a refresh falls back to the normal one;
        // a mouse change keeps what is shown.
        if (image->IsNull() && refresh) image = &normal;
    }
    // False leaves m_imgCurrent as it was. Example: checked, pressed, no checked-pressed picture
    // and no refresh gives false, and SetState then tries the unchecked look.
    if (image->IsNull()) return false;
    m_imgCurrent = image;
    return true;
}

void CZuButton::SetState(int state, bool redraw) {
    // kRefresh is never stored, so a refresh always gets past this test.
    if (state == m_nState) return;
    const bool refresh = state == kRefresh;
    if (!refresh) m_nState = state;
    const COLORREF colourBefore = m_clrText;
    bool shown = m_bChecked && ApplyLook(true, refresh);
    // A checked button without a picture for the state takes the unchecked look.
    if (!shown) shown = ApplyLook(false, refresh);
    // A change of colour alone still needs a repaint, even when no picture was found.
    const bool colourChanged = m_clrText != colourBefore;
    if (m_bVisible && m_bEnabled && redraw && (shown || refresh || colourChanged)) Invalidate();
}

// The picture is chosen before the base call, which can repaint. Enabling shows checked normal or
// normal, keeping the current one if the needed picture is empty; disabling falls back from the
// disabled picture (when checked, checked disabled then checked normal) to normal.
void CZuButton::SetEnabled(bool enabled, bool redraw) {
    if (enabled) {
        if (m_bChecked && !m_imgCheckedNormal.IsNull()) {
            m_imgCurrent = &m_imgCheckedNormal;
        } else if (!m_imgNormal.IsNull()) {
            m_imgCurrent = &m_imgNormal;
        }
    } else {
        m_imgCurrent = &m_imgNormal;
        if (!m_bChecked) {
            if (!m_imgDisabled.IsNull()) m_imgCurrent = &m_imgDisabled;
        } else if (!m_imgCheckedDisabled.IsNull()) {
            m_imgCurrent = &m_imgCheckedDisabled;
        } else if (!m_imgCheckedNormal.IsNull()) {
            m_imgCurrent = &m_imgCheckedNormal;
        }
    }
    CZuLabel::SetEnabled(enabled, redraw);
}

void CZuButton::LoadImages(HINSTANCE instance, UINT normalId, UINT hoverId, UINT pressedId) {
    // Only the normal picture decides m_bAlpha; a bitmap fallback for hover or pressed is still
    // loaded, its result ignored.
    m_bAlpha = LoadPngResource(instance, &m_imgNormal, normalId);
    LoadPngResource(instance, &m_imgHover, hoverId);
    LoadPngResource(instance, &m_imgPressed, pressedId);
    m_imgCurrent = &m_imgNormal;
}

void CZuButton::SetChecked(bool checked) {
    if (checked == m_bChecked) return;
    m_bChecked = checked;
    // kRefresh re-applies the look for the new checked value without changing m_nState.
    SetState(kRefresh, true);
}

void CZuButton::Paint(HDC hdc) {
    if (!m_bVisible) return;
    if (!m_imgCurrent->IsNull()) PaintImage(hdc);
    if (!m_strText.empty()) PaintText(hdc);
}

void CZuButton::PaintImage(HDC hdc) {
    if (!m_bBlend) {
        DrawAtOrigin(m_imgCurrent, hdc, GetImageWidth(), GetImageHeight());
        return;
    }
    DrawBlendedInRect(m_imgCurrent, hdc,
                      {m_rcControl, m_nSliceLeft, m_nSliceTop, m_nSliceRight, m_nSliceBottom,
                       m_bStretch, m_bAlpha, kWholeAlpha, kSliceAlpha});
}

void CZuButton::PaintText(HDC hdc) {
    const RECT box{m_rcControl.left + m_nPadLeft, m_rcControl.top + m_nPadTop,
                   m_rcControl.right - m_nPadRight, m_rcControl.bottom - m_nPadBottom};
    SavedDc saved(hdc);
    SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, m_bEnabled ? m_clrText : m_clrDisabled);
    EnsureFont();
    if (m_hFont) SelectObject(hdc, m_hFont.Get());
    SIZE extent = Measure(hdc, m_strText, box);
    const LONG boxWidth = box.right - box.left;
    const size_t length = m_strText.size();
    const size_t tailLength = m_nEllipsisTail > 0 ? static_cast<size_t>(m_nEllipsisTail) : 0;
    std::wstring shown = m_strText;
    if (extent.cx > boxWidth && tailLength < length) {
        // Keep the last tailLength characters after the "..." and as much of the
        // front as leaves the reserve.
        const std::wstring tail = m_strText.substr(length - tailLength);
        // Grows the front one character at a time. With a 100-pixel box and candidates measuring
        // 40, 60, 76 and 90, 76 + 16 fits and 90 + 16 does not, so the 90-pixel string is drawn;
        // the loop also stops once front and tail cover the whole text.
        for (size_t i = 0;; ++i) {
            shown = m_strText.substr(0, i) + kEllipsis + tail;
            extent = Measure(hdc, shown, box);
            if (extent.cx + kOverflowReserve > boxWidth || tailLength + i >= length) break;
        }
    }
    RECT drawBox = CentreVertically(box, extent.cy);
    DrawTextW(hdc, shown.c_str(), -1, &drawBox, m_uFormat);
}
