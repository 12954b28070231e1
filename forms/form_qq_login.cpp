/*
 * The social login window: a frame with its own title bar, title text and close button around a
 * browser view that loads the social login address it is given. CreateForm builds the window and
 * starts the page, and PlaceAndShow later centres and shows it at the size of the form's control
 * rectangle. Every navigation is checked: an address on the game server's social login path passes
 * its forward to the login form through the host, and that or a request to return to login closes
 * this window. Layout runs again on mouse moves but only acts when the client size has changed.
 */
#include "forms/form_qq_login.h"

#include "forms/browser/page_keys.h"
#include "forms/portal_address.h"
#include "res/resource_ids.h"
#include "ui/form_back.h"

namespace {

constexpr wchar_t kAccountTitle[] = L"帐号安全登录";
constexpr wchar_t kWeChatTitle[] = L"微信扫码极速进入";

// The close button is a square as tall as the title bar, placed in the client area's top-right
// corner by LayoutControls.
constexpr int kCloseSize = CSkinFrame::kTitleHeight;

// No caption, sizing frame or maximise box (the form sizes itself from its edges); a
// system menu and a minimise box.
constexpr DWORD kStyleRemoved = WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX;
constexpr DWORD kStyleAdded = WS_SYSMENU | WS_MINIMIZEBOX | 0x8;

}  // namespace

CFormQQLogin::CFormQQLogin(IFormHost& host) : m_host(host) {}

CFormQQLogin::~CFormQQLogin() = default;

// The window stays hidden until PlaceAndShow; `kind` only chooses the title text.
bool CFormQQLogin::CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                              HWND owner, const std::wstring& url, SocialLoginKind kind) {
    if (!Create(className, title, instance, owner)) return false;
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    SetWindowLongPtrW(
        m_hWnd, GWL_STYLE,
        static_cast<LONG_PTR>(static_cast<LONG>((style & ~kStyleRemoved) | kStyleAdded)));

    m_frame.AddTo(this, instance);
    m_btnClose.LoadImages(instance, IDB_SOCIAL_CLOSE, IDB_SOCIAL_CLOSE_HOVER,
                          IDB_SOCIAL_CLOSE_HOVER);
    m_btnClose.m_hCursor = LoadCursorW(nullptr, IDC_HAND);
    AddControl(&m_btnClose);

    m_lblTitle.SetText(L"Morvale", false);
    m_lblTitle.SetTextColor(CSkinFrame::kTitleColor, false);
    // The toolkit's 12-pixel default is lost on the title bar's 27 pixels.
    m_lblTitle.SetFontSize(14, 0, false);
    m_lblTitle.SetBold(true, false);
    m_lblTitle.SetText(kind == SocialLoginKind::WeChatQr ? kWeChatTitle : kAccountTitle, false);
    AddControl(&m_lblTitle);

    m_view.Create(m_hWnd, RECT{308, 170, 910, 547}, L"about:blank");
    m_view.m_notify.Subscribe(this, &CFormQQLogin::OnWebNotify);
    m_view.m_bBlockNewWindow = true;
    m_view.Navigate(url);
    return true;
}

// The size comes from m_rcControl, and the window is centred in the work area at that size; layout
// follows SetWindowPos so that it reads the new client size.
bool CFormQQLogin::PlaceAndShow() {
    if (!m_hWnd) return false;
    const int width = m_rcControl.right - m_rcControl.left;
    const int height = m_rcControl.bottom - m_rcControl.top;
    const bool topMost = m_host.IsTopMost();
    const POINT at = CentredInWorkArea(width, height);
    SetWindowPos(m_hWnd, topMost ? HWND_TOPMOST : HWND_TOP, at.x, at.y, width, height,
                 SWP_SHOWWINDOW);
    LayoutControls();
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    UpdateWindow(m_hWnd);
    return true;
}

// m_laidOut caches the last size laid out, so repeated calls at the same size cost only
// GetClientRect.
void CFormQQLogin::LayoutControls() {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const LONG w = client.right;
    const LONG h = client.bottom;
    // The mouse moves far more often than the window changes size.
    if (w == m_laidOut.cx && h == m_laidOut.cy) return;
    m_laidOut = SIZE{w, h};
    const LONG t = m_frame.TitleHeight();
    const RECT close{w - kCloseSize, 0, w, kCloseSize};
    const RECT label{5, 2, 205, 22};
    m_frame.Layout(w, h);
    m_btnClose.SetRect(&close);
    m_lblTitle.SetRect(&label);
    if (m_view.m_hWnd) {
        const LONG side = CSkinFrame::kBorder;
        // The view sits between the side borders, below the title bar and above the bottom border:
        // its width is w - 2 * kBorder and its height is h - t - kBottomBorder.
        SetWindowPos(m_view.m_hWnd, nullptr, side, t, w - 2 * side,
                     h - t - CSkinFrame::kBottomBorder, SWP_SHOWWINDOW | SWP_NOZORDER);
    }
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CFormQQLogin::OnWebNotify(UINT code, UINT_PTR, LONG_PTR) {
    // Both checks run on the same address, so a forward address and a return-to-login request can
    // each ask for the close.
    if (code == WN_BEFORENAVIGATE) {
        const std::wstring url = m_view.GetUrl();
        const std::wstring gameServer = m_host.ServiceHost(PortalService::GameServer);
        if (IsAddressAt(url, gameServer, L"/server/wan/?")) {
            // A forward that is no web address is dropped: the login page stays as it is.
            const std::wstring forward = SocialLoginForward(url, gameServer);
            if (!forward.empty()) m_host.NavigateLoginPage(forward);
            CloseLater();
        }
        if (AsksReturnToLogin(url)) CloseLater();
    } else if (code == WN_OPENOUTSIDE) {
        m_host.OpenUrlOutside(m_view.GetUrl());
    }
}

// The close is posted so that it happens after the current page event has returned rather than
// during it.
void CFormQQLogin::CloseLater() {
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

bool CFormQQLogin::OnMouseMove(WPARAM flags, const POINT* point) {
    const bool handled = CZuForm::OnMouseMove(flags, point);
    // Dragging an edge changes the size without any call to layout, so each move re-lays the form;
    // LayoutControls returns at once while the size is unchanged.
    HitTestBorder(point, false);
    LayoutControls();
    return handled;
}

bool CFormQQLogin::OnLButtonDown(WPARAM flags, const POINT* point) {
    // The border is tested before the controls, so a press on an edge starts sizing even where a
    // control overlaps it.
    if (HitTestBorder(point, true)) return true;
    CZuBaseControl* control = ControlAt(point);
    if (!control) return false;
    if (m_frame.IsTitle(control) || control == &m_lblTitle) {
        SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_DRAGMOVE, 0);
    } else {
        PressAt(flags, point);
    }
    return true;
}

bool CFormQQLogin::OnLButtonUp(WPARAM flags, const POINT* point) {
    CZuBaseControl* control = ReleaseAt(flags, point);
    if (control != &m_btnClose) return false;
    Close();
    return true;
}

LRESULT CFormQQLogin::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A zero result from the base procedure means the message has been handled there.
    if (CZuForm::WindowProc(hwnd, message, wParam, lParam) == 0) return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

BOOL CFormQQLogin::PreTranslateMessage(MSG* msg) {
    // Only page keys go to the view; every other message returns FALSE and is dispatched as usual.
    return IsPageKey(msg) ? m_view.PreTranslateMessage(msg) : FALSE;
}
