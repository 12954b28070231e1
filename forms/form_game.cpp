/*
 * Runs the game window: a borderless form with its own image title bar of buttons, a logo and a
 * title label, and a web view that fills the client area below it. LayoutControls places
 * everything from the client size, and Maximize and RestoreSize resize within the work area before
 * laying out again. Clicks on the title drag the window or toggle its size, while button clicks
 * open portal pages, menus or the tray. Cache cleaning runs on one worker thread that posts
 * UM_CACHECLEANED when done, and the thread is always waited for before the form goes away.
 */
#include "forms/form_game.h"

#include "forms/browser_cache.h"
#include "forms/messages.h"
#include "ui/form_back.h"
#include "ui/png_resource.h"

namespace {

// No caption, sizing frame or maximise box; a system menu and a minimise box, so
// the taskbar still offers to minimise the window.
constexpr LONG_PTR kStyleKept = static_cast<LONG_PTR>(0xFF3AFFFF);
constexpr LONG_PTR kStyleAdded = WS_SYSMENU | WS_MINIMIZEBOX;

constexpr COLORREF kTitleColour = RGB(255, 255, 0);
constexpr int kTitleWidth = 300;  // the title never reaches the buttons
// Where the view starts, until the first layout gives it the whole client area.
constexpr RECT kFirstViewRect{308, 170, 910, 547};

// Milliseconds to wait for the worker after it has posted UM_CACHECLEANED; by then it has only its
// return left to do.
constexpr DWORD kCleaningGrace = 5000;

// The desktop area not covered by the taskbar; the rectangle stays all zeros if the query fails.
RECT WorkArea() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

int Width(const RECT& rect) {
    return rect.right - rect.left;
}
int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

// Places a control with the size of its picture at (left, top).
template <class Control>
void PlaceAt(Control* control, int left, int top) {
    const RECT rect{left, top, left + control->GetImageWidth(), top + control->GetImageHeight()};
    control->SetRect(&rect);
}

// The worker's thread procedure; the form's window arrives as the LPVOID. It reports back by
// posting, so the message box shows on the window's own thread.
DWORD WINAPI CleanCache(LPVOID window) {
    CleanBrowserCache();
    PostMessageW(static_cast<HWND>(window), UM_CACHECLEANED, 0, 0);
    return 0;
}

}  // namespace

// cbSize is set once for the tray icon's notify data. The title strip and logo are drawn blended
// and stretched to the rectangles LayoutControls gives them.
CFormGame::CFormGame(IFormHost& host) : m_host(host) {
    m_nid.cbSize = sizeof(m_nid);
    m_imgTitle.m_bBlend = true;
    m_imgTitle.m_bStretch = true;
    m_imgLogo.m_bBlend = true;
    m_imgLogo.m_bStretch = true;
}

CFormGame::~CFormGame() {
    FinishCacheCleaning(INFINITE);
}

bool CFormGame::CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                           const std::wstring& url) {
    // The style is changed after Create because it needs m_hWnd. m_hInstance must be set before
    // any AddTitleButton call, since that loads the button images from it.
    if (!Create(className, title, instance, nullptr)) return false;
    m_hInstance = instance;
    const LONG_PTR style = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, (style & kStyleKept) | kStyleAdded);

    m_imgTitle.m_bAlpha = LoadPngResource(instance, &m_imgTitle.m_image, IDB_GAME_TITLE);
    AddControl(&m_imgTitle);
    AddTitleButton(&m_btnMinimize, IDB_GAME_MINIMIZE, IDB_GAME_MINIMIZE_HOVER);
    AddTitleButton(&m_btnClose, IDB_GAME_CLOSE, IDB_GAME_CLOSE_HOVER);
    AddTitleButton(&m_btnMaximize, IDB_GAME_MAXIMIZE, IDB_GAME_MAXIMIZE_HOVER);
    // The maximise button shows the restore pictures while checked; pressed and hover share one
    // picture.
    LoadPngResource(instance, &m_btnMaximize.m_imgCheckedNormal, IDB_GAME_RESTORE);
    LoadPngResource(instance, &m_btnMaximize.m_imgCheckedHover, IDB_GAME_RESTORE_HOVER);
    LoadPngResource(instance, &m_btnMaximize.m_imgCheckedPressed, IDB_GAME_RESTORE_HOVER);
    m_btnMaximize.SetChecked(false);
    AddTitleButton(&m_btnTray, IDB_GAME_TRAY, IDB_GAME_TRAY_HOVER);
    AddTitleButton(&m_btnSettings, IDB_GAME_SETTINGS, IDB_GAME_SETTINGS_HOVER);
    AddTitleButton(&m_btnForum, IDB_GAME_FORUM, IDB_GAME_FORUM_HOVER);
    AddTitleButton(&m_btnHome, IDB_GAME_HOME, IDB_GAME_HOME_HOVER);
    AddTitleButton(&m_btnPay, IDB_GAME_PAY, IDB_GAME_PAY_HOVER);
    AddTitleButton(&m_btnService, IDB_GAME_SERVICE, IDB_GAME_SERVICE_HOVER);
    m_imgLogo.m_bAlpha = LoadPngResource(instance, &m_imgLogo.m_image, IDB_GAME_LOGO);
    AddControl(&m_imgLogo);

    m_lblTitle.SetText(L"Morvale", false);
    m_lblTitle.SetTextColor(kTitleColour, false);
    m_lblTitle.SetAutoWidth(true, kTitleWidth);
    AddControl(&m_lblTitle);

    // The view starts on the blank page and subscribes before navigating, so notifications from
    // the first load already reach OnWebNotify.
    m_view.Create(m_hWnd, kFirstViewRect, L"about:blank");
    m_view.m_notify.Subscribe(this, &CFormGame::OnWebNotify);
    m_view.m_bBlockNewWindow = true;
    m_view.Navigate(url);
    return true;
}

// The active picture serves for both hover and pressed, and every title button shows the hand
// cursor.
void CFormGame::AddTitleButton(CZuButton* button, UINT normal, UINT active) {
    button->LoadImages(m_hInstance, normal, active, active);
    button->m_hCursor = LoadCursorW(nullptr, IDC_HAND);
    AddControl(button);
}

// Worked example: with a client width of 1000 and every button 30 wide, close sits at 970,
// maximise at 940, minimise at 910, tray at 880 (all at y=1). Settings goes 20 further left at
// 830, then service 795, forum 760, home 725 and pay 690 (all at y=5).
void CFormGame::LayoutControls() {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const int width = client.right;
    const int titleHeight = m_imgTitle.GetImageHeight();
    const RECT title{0, 0, width, titleHeight};
    m_imgTitle.SetRect(&title);

    // The window buttons edge to edge from the right border.
    int left = width;
    for (CZuButton* button : {&m_btnClose, &m_btnMaximize, &m_btnMinimize, &m_btnTray}) {
        left -= button->GetImageWidth();
        PlaceAt(button, left, 1);
    }
    left -= 20 + m_btnSettings.GetImageWidth();
    PlaceAt(&m_btnSettings, left, 5);
    for (CZuButton* button : {&m_btnService, &m_btnForum, &m_btnHome, &m_btnPay}) {
        left -= 5 + button->GetImageWidth();
        PlaceAt(button, left, 5);
    }

    const RECT logo{5, 2, 5 + m_imgLogo.GetImageWidth(), m_imgLogo.GetImageHeight()};
    m_imgLogo.SetRect(&logo);
    // The label starts 10 pixels right of the logo and has the fixed width kTitleWidth, from y=5
    // to 25.
    const RECT label{logo.right + 10, 5, logo.right + 10 + kTitleWidth, 25};
    m_lblTitle.SetRect(&label);

    // Until the view has a window only the drawn controls are placed; once it has one, it fills
    // the client area under the title strip.
    if (m_view.m_hWnd) {
        SetWindowPos(m_view.m_hWnd, nullptr, 0, titleHeight, width, client.bottom - titleHeight,
                     SWP_SHOWWINDOW | SWP_NOZORDER);
    }
    // FALSE skips erasing the background before the repaint that UpdateWindow forces at once.
    InvalidateRect(m_hWnd, nullptr, FALSE);
    UpdateWindow(m_hWnd);
}

void CFormGame::PlaceWindow(POINT at, SIZE size) {
    SetWindowPos(m_hWnd, nullptr, at.x, at.y, size.cx, size.cy, SWP_SHOWWINDOW | SWP_NOZORDER);
    LayoutControls();
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    UpdateWindow(m_hWnd);
}

// The work area is taken where it is: with the taskbar at the top or the left it
// does not start at the screen's origin, and a window placed from the origin
// would slide its title bar under the taskbar.
bool CFormGame::Maximize() {
    if (!m_hWnd) return false;
    const RECT work = WorkArea();
    PlaceWindow(POINT{work.left, work.top}, SIZE{Width(work), Height(work)});
    m_bMaximized = true;
    return true;
}

// Centres the size of m_rcControl in the work area: in a work area of 1920x1040 at the origin,
// 1000x600 goes to (460, 220).
bool CFormGame::RestoreSize() {
    if (!m_hWnd) return false;
    const RECT work = WorkArea();
    const SIZE size{Width(m_rcControl), Height(m_rcControl)};
    PlaceWindow(
        POINT{work.left + (Width(work) - size.cx) / 2, work.top + (Height(work) - size.cy) / 2},
        size);
    m_bMaximized = false;
    return true;
}

bool CFormGame::IsTitle(const CZuBaseControl* control) const {
    return control == &m_imgTitle || control == &m_lblTitle;
}

// Title controls start a drag unless the window is maximised. Any other control is handled by
// PressAt, and a click on no control returns false.
bool CFormGame::OnLButtonDown(WPARAM flags, const POINT* point) {
    CZuBaseControl* control = ControlAt(point);
    if (control == nullptr) return false;
    if (IsTitle(control)) {
        // A window that fills the work area stays where it is. The drag is the same
        // mouse move every form starts (SC_MOVE with the caption's hit code).
        if (!m_bMaximized) SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_DRAGMOVE, 0);
        return true;
    }
    return PressAt(flags, point) != nullptr;
}

// A double click anywhere on the title strip or label swaps between maximised and restored.
bool CFormGame::OnLButtonDblClk(WPARAM, const POINT* point) {
    if (!IsTitle(ControlAt(point))) return false;
    if (m_bMaximized) {
        RestoreSize();
    } else {
        Maximize();
    }
    return true;
}

void CFormGame::OnActivate() {
    LayoutControls();
}

bool CFormGame::OnLButtonUp(WPARAM flags, const POINT* point) {
    CZuBaseControl* const clicked = ReleaseAt(flags, point);
    if (clicked == nullptr) return false;
    if (clicked == &m_btnMinimize) {
        ShowWindow(m_hWnd, SW_MINIMIZE);
    } else if (clicked == &m_btnMaximize) {
        m_btnMaximize.SetChecked(m_bMaximized);
        if (m_bMaximized) {
            RestoreSize();
        } else {
            Maximize();
        }
    } else if (clicked == &m_btnClose) {
        // Declining the confirmation returns false, so the click counts as unhandled and the form
        // stays open.
        if (MessageBoxW(m_hWnd, L"正在游戏中，确认退出？", L"提示", MB_YESNO | MB_DEFBUTTON2) !=
            IDYES)
            return false;
        Close();
    } else if (clicked == &m_btnService) {
        OpenPortalPage(PortalPage::CustomerService);
    } else if (clicked == &m_btnPay) {
        OpenPortalPage(PortalPage::TopUp);
    } else if (clicked == &m_btnHome) {
        OpenPortalPage(PortalPage::OfficialSite);
    } else if (clicked == &m_btnForum) {
        OpenPortalPage(PortalPage::Forum);
    } else if (clicked == &m_btnSettings) {
        ShowSettingsMenu();
    } else if (clicked == &m_btnTray) {
        HideToTray();
        return false;
    } else {
        return false;
    }
    return true;
}

// For WN_TITLECHANGE the value carries a wide string pointer; zero leaves the label unchanged.
void CFormGame::OnWebNotify(UINT code, UINT_PTR, LONG_PTR value) {
    switch (code) {
        case WN_BEFORENAVIGATE:
            // The view is inside its own event: the window closes once it returned.
            if (m_view.GetUrl().find(L"wd_returnlogin=1") != std::wstring::npos)
                PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
            break;
        case WN_TITLECHANGE:
            if (value != 0) m_lblTitle.SetText(reinterpret_cast<const wchar_t*>(value), true);
            break;
        case WN_OPENOUTSIDE:
            m_host.OpenUrlOutside(m_view.GetUrl());
            break;
        default:
            break;
    }
}

void CFormGame::OpenPortalPage(PortalPage page) {
    m_host.OpenUrlOutside(m_host.PortalPageUrl(page));
}

// Only one cleaning runs at a time: a request is ignored while the thread handle is still held,
// and only FinishCacheCleaning releases it.
void CFormGame::StartCacheCleaning() {
    if (m_hCleanThread != nullptr) return;
    m_hCleanThread = CreateThread(nullptr, 0, CleanCache, m_hWnd, 0, nullptr);
}

// Waits up to `milliseconds` for the worker. If it is still running then, it is ended with the
// exit code it reports at that moment. The handle is closed and cleared either way, so a new
// cleaning can start.
void CFormGame::FinishCacheCleaning(DWORD milliseconds) {
    if (m_hCleanThread == nullptr) return;
    if (WaitForSingleObject(m_hCleanThread, milliseconds) == WAIT_TIMEOUT) {
        DWORD code = 0;
        GetExitCodeThread(m_hCleanThread, &code);
        TerminateThread(m_hCleanThread, code);
    }
    CloseHandle(m_hCleanThread);
    m_hCleanThread = nullptr;
}

LRESULT CFormGame::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A zero result from the base form means it handled the message itself; only the rest reach
    // the switch below.
    if (CZuForm::WindowProc(hwnd, message, wParam, lParam) == 0) return 0;
    switch (message) {
        case WM_DESTROY:
            RemoveTrayIcon();
            // A cleaning still running posts to a window that is gone; it is
            // waited for here, so no thread outlives the game.
            FinishCacheCleaning(INFINITE);
            return 0;
        case UM_TRAYICON:
            OnTrayIcon(static_cast<UINT>(lParam));
            return 0;
        // The worker has finished its work, so it is joined before the message box tells the user.
        case UM_CACHECLEANED:
            FinishCacheCleaning(kCleaningGrace);
            MessageBoxW(m_hWnd, L"缓存清理完毕！", L"提示", MB_OK);
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Only keyboard and mouse messages go to the view's own pre-translation; every other message
// returns FALSE and is dispatched as usual.
BOOL CFormGame::PreTranslateMessage(MSG* msg) {
    const bool keyboard = msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
    const bool mouse = msg->message >= WM_MOUSEFIRST && msg->message <= 0x020E;
    if (!keyboard && !mouse) return FALSE;
    return m_view.PreTranslateMessage(msg);
}
