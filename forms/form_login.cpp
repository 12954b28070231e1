#include "forms/form_login.h"

#include "forms/browser/page_keys.h"
#include "forms/form_host.h"
#include "forms/messages.h"
#include "forms/portal_address.h"
#include "res/resource_ids.h"
#include "ui/form_back.h"
#include "ui/png_resource.h"

#include <string>

namespace {

constexpr wchar_t kNetworkError[] = L"检测到您的网络异常，点击这里重试！";
constexpr wchar_t kChecking[] = L"正在检测您的网络环境，请稍后...";
constexpr wchar_t kErrorMark[] = L"异常";
constexpr wchar_t kConfirmExit[] = L"此操作将退出游戏，是否继续？";
constexpr wchar_t kNotice[] = L"提示";

constexpr RECT kFormRect{0, 0, kLoginScreenSize.cx, kLoginScreenSize.cy};
constexpr RECT kPageRect{516, 272, 516 + 624, 272 + 396};
constexpr RECT kStatusRect{668, 457, 988, 483};
// Where the view waits while no page is to be seen.
constexpr int kParkedAt = -1000;
// The failed address is stored in the settings file, and a page decides how long
// an address is: the stored one is cut here (never inside a surrogate pair).
constexpr size_t kMaxErrorUrlChars = 2048;

std::wstring CappedErrorUrl(std::wstring url) {
    if (url.size() <= kMaxErrorUrlChars) return url;
    size_t keep = kMaxErrorUrlChars;
    if (url[keep - 1] >= 0xD800 && url[keep - 1] <= 0xDBFF) --keep;
    url.resize(keep);
    return url;
}

// No pop-up, caption, sizing frame or maximise box; a system menu and a minimise box,
// so the taskbar still offers Minimize.
constexpr DWORD kStyleRemoved =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | 0x80;
constexpr DWORD kStyleAdded = WS_SYSMENU | WS_MINIMIZEBOX;
// The bare window of the service runs: no modal frame, no window edge, no taskbar button.
constexpr DWORD kHiddenExStyleRemoved = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_APPWINDOW;

constexpr COLORREF kSkinKeyColor = RGB(255, 128, 255);
constexpr COLORREF kStatusColor = 0x0000FFFF;
// The skin's page panel, which shows through the form where the status text
// stands: the text is drawn on it rather than on the key colour, so its smoothed
// edges blend into the panel instead of into the key colour's pink.
constexpr COLORREF kPagePanel = RGB(7, 7, 15);

// Styles are 32-bit words in a pointer-sized slot: the bits are taken as DWORDs.
void ChangeLong(HWND hwnd, int index, DWORD removed, DWORD added) {
    const DWORD value = static_cast<DWORD>(GetWindowLongPtrW(hwnd, index));
    SetWindowLongPtrW(hwnd, index,
                      static_cast<LONG_PTR>(static_cast<LONG>((value & ~removed) | added)));
}

}  // namespace

CFormLogin::CFormLogin(IFormHost& host) : m_host(host) {}

CFormLogin::~CFormLogin() = default;

bool CFormLogin::CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                            HWND owner) {
    if (!Create(className, title, instance, owner)) return false;
    ChangeLong(m_hWnd, GWL_STYLE, kStyleRemoved, kStyleAdded);
    ChangeLong(m_hWnd, GWL_EXSTYLE, 0, WS_EX_LAYERED);
    SetLayeredWindowAttributes(m_hWnd, kSkinKeyColor, 0, LWA_COLORKEY);

    m_imgMask.m_bAlpha = LoadPngResource(instance, &m_imgMask.m_image, IDB_LOGIN_MASK);
    m_imgMask.m_bBlend = false;
    m_imgMask.m_nSliceLeft = m_imgMask.m_nSliceTop = 5;
    m_imgMask.m_nSliceRight = m_imgMask.m_nSliceBottom = 5;
    m_imgMask.SetRect(&kFormRect);
    AddControl(&m_imgMask);

    AddButton(&m_btnMinimize, instance, IDB_LOGIN_MINIMIZE, IDB_LOGIN_MINIMIZE_HOVER,
              RECT{1148, 227, 1190, 263});
    AddButton(&m_btnClose, instance, IDB_LOGIN_CLOSE, IDB_LOGIN_CLOSE_HOVER,
              RECT{1118, 184, 1161, 226});
    AddButton(&m_btnHome, instance, IDB_LOGIN_HOME, IDB_LOGIN_HOME_HOVER, RECT{613, 225, 733, 267});
    AddButton(&m_btnPay, instance, IDB_LOGIN_PAY, IDB_LOGIN_PAY_HOVER, RECT{1010, 225, 1134, 267});
    AddButton(&m_btnService, instance, IDB_LOGIN_SERVICE, IDB_LOGIN_SERVICE_HOVER,
              RECT{872, 225, 1007, 267});
    AddButton(&m_btnForum, instance, IDB_LOGIN_FORUM, IDB_LOGIN_FORUM_HOVER,
              RECT{734, 225, 869, 267});

    m_view.Create(m_hWnd, RECT{kParkedAt, kParkedAt, kParkedAt, kParkedAt}, L"about:blank");
    m_view.m_notify.Subscribe(this, &CFormLogin::OnWebNotify);
    m_view.m_bBlockNewWindow = true;
    m_view.Navigate(m_host.GetLoginUrl());
    if (m_view.m_hWnd) SetFocus(m_view.m_hWnd);

    m_lblStatus.SetRect(&kStatusRect);
    m_lblStatus.SetTextColor(kStatusColor, false);
    m_lblStatus.SetUnderline(1, false);
    m_lblStatus.SetFontSize(26, 0, false);
    m_lblStatus.SetBkColor(kPagePanel, true);
    m_lblStatus.m_hCursor = LoadCursorW(nullptr, IDC_HAND);
    AddControl(&m_lblStatus);
    return true;
}

void CFormLogin::AddButton(CZuButton* button, HINSTANCE instance, UINT normal, UINT active,
                           const RECT& rect) {
    button->LoadImages(instance, normal, active, active);
    button->SetRect(&rect);
    button->m_hCursor = LoadCursorW(nullptr, IDC_HAND);
    AddControl(button);
}

bool CFormLogin::CreateHidden(const wchar_t* className, const wchar_t* title, HINSTANCE instance) {
    if (!Create(className, title, instance, nullptr)) return false;
    ChangeLong(m_hWnd, GWL_STYLE, kStyleRemoved, kStyleAdded);
    ChangeLong(m_hWnd, GWL_EXSTYLE, kHiddenExStyleRemoved, WS_EX_TOOLWINDOW);
    return true;
}

void CFormLogin::ReturnFromGame() {
    m_bBackFromGame = true;
    m_view.Navigate(m_host.GetLoginUrl());
}

void CFormLogin::ShowLoginWindow(bool error) {
    const bool topMost = m_host.IsTopMost();
    ChangeLong(m_hWnd, GWL_EXSTYLE, WS_EX_APPWINDOW,
               WS_EX_TOOLWINDOW | (topMost ? WS_EX_TOPMOST : 0));
    if (error) {
        MoveWindow(m_view.m_hWnd, kParkedAt, kParkedAt, 0, 0, FALSE);
        m_lblStatus.SetText(kNetworkError, true);
        m_lblStatus.m_hCursor = LoadCursorW(nullptr, IDC_HAND);
    } else {
        MoveWindow(m_view.m_hWnd, kPageRect.left, kPageRect.top, kPageRect.right - kPageRect.left,
                   kPageRect.bottom - kPageRect.top, FALSE);
    }
    UINT flags = SWP_NOSIZE | SWP_NOREDRAW | SWP_SHOWWINDOW;
    if (m_bRetried) {
        flags |= SWP_NOMOVE;
    } else {
        ShowWindow(m_hWnd, SW_HIDE);
    }
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const POINT at = CentredInWorkArea(client.right, client.bottom);
    SetWindowPos(m_hWnd, topMost ? HWND_TOPMOST : HWND_TOP, at.x, at.y, 0, 0, flags);
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    // Shown without a redraw, so the window asks for its paint itself: a system that
    // drops a hidden window's pixels would otherwise show it black, key colour and all.
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CFormLogin::OnWebNotify(UINT code, UINT_PTR parameter, LONG_PTR) {
    switch (code) {
        case WN_DOCUMENTCOMPLETE:
            m_host.OnLoginPageComplete();
            break;
        case WN_NAVIGATEERROR:
            OnNavigationError(reinterpret_cast<const wchar_t*>(parameter));
            break;
        case WN_BEFORENAVIGATE:
            DecideNavigation();
            break;
        case WN_NAVIGATECOMPLETE:
            OnPageShown();
            break;
        case WN_OPENOUTSIDE:
            OnOpenOutside();
            break;
        default:
            break;
    }
}

void CFormLogin::OnNavigationError(const wchar_t* failedUrl) {
    if (m_bBackFromGame) return;
    // The address that failed, not the last one announced: a redirect may lie between.
    m_host.OnLoginPageFailed(CappedErrorUrl(failedUrl ? failedUrl : m_view.GetUrl()));
    ShowLoginWindow(true);
    ShowAsAppWindow(&m_host.LoginSkin(), m_bRetried, m_host.IsTopMost());
}

void CFormLogin::OnPageShown() {
    if (m_bBackFromGame) return;
    // Whatever the retry text said no longer holds once the page is there.
    if (m_bRetried) m_lblStatus.SetText(L"", true);
    ShowLoginWindow(false);
    ShowAsAppWindow(&m_host.LoginSkin(), m_bRetried, m_host.IsTopMost());
    m_host.StartVersionCheck();
}

void CFormLogin::DecideNavigation() {
    m_strLastUrl = m_view.GetUrl();
    const LoginNavigation navigation =
        ReadLoginNavigation(m_strLastUrl, m_host.ServiceHost(PortalService::WeChat));
    if (navigation.tellsUserName) m_host.SetUserName(navigation.userName);
    if (navigation.entersGame) {
        // Only an address entering the game names the server: pages inside the game
        // (top-up above all) keep the one chosen.
        m_host.SetServerId(navigation.serverId);
        m_strGameUrl = m_strLastUrl;
        m_view.m_bCancelNavigate = true;
        m_host.EnterGame(m_strGameUrl);
    }
    if (navigation.opensWeChat) {
        m_strSocialUrl = m_strLastUrl;
        m_host.OpenSocialLogin(m_strSocialUrl, SocialLoginKind::WeChatQr);
    }
}

void CFormLogin::OnOpenOutside() {
    const std::wstring url = m_view.GetUrl();
    if (IsSocialLoginPopUp(url, m_host.ServiceHost(PortalService::Login))) {
        m_strSocialUrl = url;
        m_host.OpenSocialLogin(m_strSocialUrl, SocialLoginKind::Portal);
    } else {
        m_host.OpenUrlOutside(url);
    }
}

bool CFormLogin::OnLButtonDown(WPARAM flags, const POINT* point) {
    CZuBaseControl* control = ControlAt(point);
    if (!control) return false;
    if (control == &m_imgMask) {
        SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_DRAGMOVE, 0);
    } else {
        PressAt(flags, point);
    }
    return true;
}

bool CFormLogin::OnLButtonUp(WPARAM flags, const POINT* point) {
    CZuBaseControl* control = ReleaseAt(flags, point);
    if (!control) return false;
    if (control == &m_btnMinimize) {
        m_host.MinimizeLoginScreen();
    } else if (control == &m_btnClose) {
        if (ConfirmExit()) Close();
    } else if (control == &m_lblStatus) {
        Retry();
    } else if (control == &m_btnService) {
        m_host.OpenUrlOutside(m_host.PortalPageUrl(PortalPage::CustomerService));
    } else if (control == &m_btnPay) {
        m_host.OpenUrlOutside(m_host.PortalPageUrl(PortalPage::TopUp));
    } else if (control == &m_btnHome) {
        m_host.OpenUrlOutside(m_host.PortalPageUrl(PortalPage::OfficialSite));
    } else if (control == &m_btnForum) {
        m_host.OpenUrlOutside(m_host.PortalPageUrl(PortalPage::Forum));
    } else {
        return false;
    }
    return true;
}

void CFormLogin::Retry() {
    std::wstring text;
    m_lblStatus.GetText(&text);
    if (text.find(kErrorMark) == std::wstring::npos) return;
    m_bRetried = true;
    m_view.Navigate(m_host.GetLoginUrl());
    m_lblStatus.SetText(kChecking, true);
    m_lblStatus.m_hCursor = LoadCursorW(nullptr, IDC_ARROW);
}

bool CFormLogin::ConfirmExit() {
    return MessageBoxW(m_hWnd, kConfirmExit, kNotice, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

LRESULT CFormLogin::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CZuForm::WindowProc(hwnd, message, wParam, lParam) == 0) return 0;
    switch (message) {
        case WM_DESTROY:
            // The login window is the process's life.
            PostQuitMessage(0);
            return 0;
        case UM_CLOSELOGIN:
            Close();
            return 0;
        case UM_CONFIRMEXIT:
            if (ConfirmExit()) {
                PostQuitMessage(0);
                Close();
            }
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

BOOL CFormLogin::PreTranslateMessage(MSG* msg) {
    if (msg->message >= WM_KEYFIRST && msg->message <= 0x109) {
        return IsPageKey(msg) ? m_view.PreTranslateMessage(msg) : FALSE;
    }
    if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN) {
        // Keeps the skin exactly behind the front window, wherever the user put it.
        POINT origin{0, 0};
        ClientToScreen(m_hWnd, &origin);
        SetWindowPos(m_host.LoginSkin().GetHwnd(), HWND_TOP, origin.x, origin.y, 0, 0, SWP_NOSIZE);
    }
    return FALSE;
}
