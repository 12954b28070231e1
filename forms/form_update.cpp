/*
 * One update window with two modes, laid out at fixed places in a 380 x 160 client area.
 * CreateForm builds its controls once. ShowProgress and ShowNotice set the texts and call Present,
 * which records the mode in m_bProgress, swaps what each mode shows and shows the window. The
 * action button and Close then either cancel the download or hide a notice.
 */
#include "forms/form_update.h"

#include "ui/form_back.h"
#include "ui/solid_fill.h"

#include <string>
#include <utility>

namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 160;

// Inside the social login window's frame, a body of its title bar's own dark blue.
constexpr COLORREF kTitleColor = CSkinFrame::kTitleColor;
constexpr COLORREF kBodyColor = RGB(36, 33, 60);
constexpr COLORREF kTextColor = RGB(235, 235, 245);
constexpr COLORREF kBarFrame = RGB(110, 100, 60);
constexpr COLORREF kBarTrack = RGB(22, 20, 38);
constexpr COLORREF kBarDone = RGB(232, 186, 64);
constexpr COLORREF kButtonFace = RGB(60, 52, 40);
constexpr COLORREF kButtonHover = RGB(255, 220, 120);

constexpr RECT kText{24, 46, 356, 70};
constexpr RECT kDetail{24, 78, 356, 102};
constexpr RECT kBar{24, 84, 302, 98};
constexpr RECT kPercent{310, 80, 356, 102};
constexpr RECT kButton{272, 116, 356, 144};

void SetupText(CZuLabel* label, COLORREF colour, int size) {
    label->SetTextColor(colour, false);
    label->SetFontSize(size, 0, false);
}

}  // namespace

CFormUpdate::CFormUpdate(IFormHost& host) : m_host(host) {
    m_rcControl = RECT{0, 0, kWidth, kHeight};
}

CFormUpdate::~CFormUpdate() = default;

bool CFormUpdate::CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                             std::function<void()> onCancel) {
    // A second call returns true at once and keeps the first callback.
    if (m_hWnd) return true;
    m_onCancel = std::move(onCancel);
    // A window of its own, not owned by the login window: it stays in sight and on
    // the taskbar while the login screen is hidden for the download.
    if (!Create(className, title, instance, nullptr)) return false;

    m_frame.AddTo(this, instance);
    m_frame.Layout(kWidth, kHeight);

    const RECT titleText{8, 3, 300, 24};
    m_lblTitle.SetRect(&titleText);
    SetupText(&m_lblTitle, kTitleColor, 14);
    m_lblTitle.SetBold(true, false);
    m_lblTitle.SetText(L"Morvale 更新", false);
    AddControl(&m_lblTitle);

    for (CZuLabel* label : {&m_lblText, &m_lblDetail}) {
        label->SetFormat(DT_LEFT | DT_SINGLELINE);
        SetupText(label, kTextColor, 14);
        AddControl(label);
    }
    m_lblText.SetRect(&kText);
    m_lblDetail.SetRect(&kDetail);

    m_bar.SetRect(&kBar);
    m_bar.SetColors(kBarFrame, kBarTrack, kBarDone);
    AddControl(&m_bar);

    // A fixed format turns the automatic width off: it comes before the rectangle.
    m_lblPercent.SetFormat(DT_RIGHT | DT_SINGLELINE);
    SetupText(&m_lblPercent, kTextColor, 14);
    m_lblPercent.SetRect(&kPercent);
    AddControl(&m_lblPercent);

    m_btnAction.SetFormat(DT_CENTER | DT_SINGLELINE);
    SetupText(&m_btnAction, kTitleColor, 14);
    m_btnAction.SetHoverColors(kTitleColor, kButtonHover, false);
    m_btnAction.SetRect(&kButton);
    m_btnAction.m_hCursor = LoadCursorW(nullptr, IDC_HAND);
    AddControl(&m_btnAction);
    return true;
}

void CFormUpdate::ShowProgress(int percent) {
    m_lblText.SetText(L"正在下载更新…", false);
    m_btnAction.SetText(L"取消", false);
    m_bar.SetPercent(percent, false);
    // The label reads the value back from the bar, so the number matches what the bar draws.
    m_lblPercent.SetText((std::to_wstring(m_bar.GetPercent()) + L"%").c_str(), false);
    Present(true);
}

void CFormUpdate::SetProgress(int percent) {
    // Outside progress mode a late update is dropped, so it cannot replace a notice's texts.
    if (!m_bProgress) return;
    m_bar.SetPercent(percent, true);
    m_lblPercent.SetText((std::to_wstring(m_bar.GetPercent()) + L"%").c_str(), true);
}

void CFormUpdate::ShowNotice(const std::wstring& text, const std::wstring& detail) {
    m_lblText.SetText(text.c_str(), false);
    m_lblDetail.SetText(detail.c_str(), false);
    m_btnAction.SetText(L"确定", false);
    Present(false);
}

bool CFormUpdate::ShowsProgress() const {
    // Hiding does not clear m_bProgress, so visibility is checked as well.
    return m_bProgress && m_hWnd && IsWindowVisible(m_hWnd);
}

void CFormUpdate::Present(bool progress) {
    // Before CreateForm only the texts set by the callers change; the mode and the visibility stay
    // as they were.
    if (!m_hWnd) return;
    m_bProgress = progress;
    // kDetail and kBar overlap (78 to 102 and 84 to 98 down), so each mode shows only one of them.
    m_lblDetail.SetVisible(!progress, false);
    m_bar.SetVisible(progress, false);
    m_lblPercent.SetVisible(progress, false);
    ShowAsAppWindow(this, false, m_host.IsTopMost());
    InvalidateRect(m_hWnd, nullptr, FALSE);
    UpdateWindow(m_hWnd);
}

bool CFormUpdate::Close() {
    // Closing the progress is cancelling the download; a notice only goes away.
    if (m_bProgress) {
        // The window stays as it is; what follows the cancel is up to the callback, and nothing
        // happens without one.
        if (m_onCancel) m_onCancel();
    } else {
        Hide();
    }
    return true;
}

void CFormUpdate::Paint(HDC hdc) {
    FillSolid(hdc, RECT{0, 0, kWidth, kHeight}, kBodyColor);
    // The button gets a one-pixel border of the bar's frame colour: for kButton 272..356 the face
    // fills 273..355.
    FillSolid(hdc, kButton, kBarFrame);
    FillSolid(hdc, RECT{kButton.left + 1, kButton.top + 1, kButton.right - 1, kButton.bottom - 1},
              kButtonFace);
    CZuForm::Paint(hdc);
}

bool CFormUpdate::OnLButtonDown(WPARAM flags, const POINT* point) {
    CZuBaseControl* control = ControlAt(point);
    // A press on the title strip, or on the title label over it, drags the window; any other press
    // goes to the controls.
    if (m_frame.IsTitle(control) || control == &m_lblTitle) {
        SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_DRAGMOVE, 0);
        return true;
    }
    PressAt(flags, point);
    return true;
}

bool CFormUpdate::OnLButtonUp(WPARAM flags, const POINT* point) {
    // Only a release over the action button acts, and it takes the same route as closing the
    // window.
    if (ReleaseAt(flags, point) != &m_btnAction) return false;
    Close();
    return true;
}

LRESULT CFormUpdate::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A zero from the form's own handling ends the message; any other result passes it to the
    // default procedure.
    if (CZuForm::WindowProc(hwnd, message, wParam, lParam) == 0) return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
