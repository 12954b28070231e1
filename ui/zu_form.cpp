#include "ui/zu_form.h"

#include <algorithm>

namespace {

// Position of a mouse message, in client coordinates. Signed, so that positions
// left of or above the window (reported while the form holds the mouse) stay
// outside every control instead of wrapping to large positive values.
POINT PointFromLParam(LPARAM lParam) {
    return POINT{static_cast<LONG>(static_cast<short>(LOWORD(lParam))),
                 static_cast<LONG>(static_cast<short>(HIWORD(lParam)))};
}

void ChangeExStyle(HWND hwnd, LONG_PTR remove, LONG_PTR add) {
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, (style & ~remove) | add);
}

HWND InsertAfter(bool topMost) {
    return topMost ? HWND_TOPMOST : HWND_TOP;
}

POINT CentredInWorkArea(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return ::CentredInWorkArea(client.right - client.left, client.bottom - client.top);
}

}  // namespace

POINT CentredInWorkArea(LONG width, LONG height) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // A panel may lie on any edge: the centre is the work area's own, and a window
    // larger than the work area keeps its top left corner (its caption) inside it.
    return POINT{std::max(work.left, work.left + (work.right - work.left - width) / 2),
                 std::max(work.top, work.top + (work.bottom - work.top - height) / 2)};
}

CZuForm::CZuForm() = default;

// The controls belong to the concrete form and the window to the system; the
// form only forgets them.
CZuForm::~CZuForm() {
    m_controls.clear();
    m_hWnd = nullptr;
}

bool CZuForm::OnLButtonDown(WPARAM, const POINT*) {
    SetFocus(m_hWnd);
    return true;
}

bool CZuForm::OnMouseMove(WPARAM flags, const POINT* point) {
    TrackMouse();
    // Controls not under the mouse hear about it first, so they drop a hover look.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        if (!(*it)->HitTest(point)) (*it)->OnMouseMove(flags, point);
    }
    CZuBaseControl* hit = ControlAt(point);
    return hit ? hit->OnMouseMove(flags, point) : false;
}

bool CZuForm::OnMouseWheel(WPARAM flags, const POINT* point) {
    CZuBaseControl* hit = ControlAt(point);
    return hit ? hit->OnMouseWheel(flags, point) : false;
}

void CZuForm::Paint(HDC hdc) {
    for (CZuBaseControl* control : m_controls) control->Paint(hdc);
}

void CZuForm::Relayout(const POINT* offset) {
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) (*it)->Relayout(offset);
}

bool CZuForm::AddControl(CZuBaseControl* control) {
    control->m_hOwnerWnd = m_hWnd;
    control->SetOwnerForm(this);
    m_controls.push_back(control);
    return true;
}

bool CZuForm::RemoveControl(CZuBaseControl* control) {
    const auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it == m_controls.end()) return false;
    m_controls.erase(it);
    if (m_pPressed == control) m_pPressed = nullptr;
    return true;
}

bool CZuForm::OnMouseLeave(WPARAM flags, const POINT* point) {
    // The replayed move must not re-arm tracking: the mouse is gone.
    m_bTracking = true;
    OnMouseMove(flags, point);
    m_bTracking = false;
    return true;
}

bool CZuForm::OnMouseHover(WPARAM, const POINT*) {
    m_bHoverSeen = true;
    return true;
}

void CZuForm::OnSize() {
    Relayout(nullptr);
    ApplyWindowRegion();
}

void CZuForm::OnMove() {}

void CZuForm::OnActivate() {}

void CZuForm::TrackMouse() {
    // Hover is one-shot: once it was seen, the next move arms tracking again.
    if (m_bTracking && !m_bHoverSeen) return;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = m_hWnd;
    track.dwHoverTime = 300;
    _TrackMouseEvent(&track);
    m_bTracking = true;
    m_bHoverSeen = false;
}

void CZuForm::StartSizing(int edge, HWND window) {
    const HWND target = window ? window : GetHwnd();
    // Size with an outline, so the form is laid out once, when the user lets go.
    BOOL fullDrag = FALSE;
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    if (fullDrag) SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
    SendMessageW(target, WM_SYSCOMMAND, SC_SIZE + edge, 0);
    if (fullDrag) SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
}

bool CZuForm::Create(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                     HWND parent) {
    if (m_hWnd) return true;
    // Form rectangles start at the origin: right and bottom are the window size.
    m_hWnd =
        CreateWindowExW(0, className, title, WS_POPUP, m_rcControl.left, m_rcControl.top,
                        m_rcControl.right, m_rcControl.bottom, parent, nullptr, instance, nullptr);
    if (!m_hWnd) return false;
    SetWindowTextW(m_hWnd, L"Morvale");
    return true;
}

bool CZuForm::ShowCentered(int showCommand) {
    if (!m_hWnd) return false;
    const POINT at = CentredInWorkArea(m_hWnd);
    SetWindowPos(m_hWnd, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ShowWindow(m_hWnd, showCommand);
    UpdateWindow(m_hWnd);
    return true;
}

void CZuForm::Hide() {
    ShowWindow(m_hWnd, SW_HIDE);
}

void CZuForm::Minimize() {
    ShowWindow(m_hWnd, SW_MINIMIZE);
}

void CZuForm::RestoreAndActivate() {
    if (IsIconic(m_hWnd)) ShowWindow(m_hWnd, SW_RESTORE);
    ShowWindow(m_hWnd, SW_SHOW);
    SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(m_hWnd);
}

bool CZuForm::Close() {
    if (m_hOwnerWnd) SetFocus(m_hOwnerWnd);
    if (m_hWnd) DestroyWindow(m_hWnd);
    return true;
}

void CZuForm::RedrawControls(bool onlyFlagged) {
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        if (!onlyFlagged || (*it)->m_bSelectiveRefresh) (*it)->Invalidate();
    }
}

HWND CZuForm::GetHwnd() {
    return m_hWnd;
}

LRESULT CZuForm::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT point = PointFromLParam(lParam);
    switch (message) {
        case WM_MOVE:
            OnMove();
            return 0;
        case WM_SIZE:
            OnSize();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) OnActivate();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            HDC hdc = BeginPaint(hwnd, &ps);
            Paint(hdc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_CLOSE:
            Close();
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(wParam, &point);
            return 0;
        case WM_LBUTTONDOWN:
            OnLButtonDown(wParam, &point);
            return 0;
        case WM_LBUTTONUP:
            OnLButtonUp(wParam, &point);
            return 0;
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(wParam, &point);
            return 0;
        case WM_MOUSEWHEEL:
            // The wheel reports screen coordinates.
            ScreenToClient(m_hWnd, &point);
            OnMouseWheel(wParam, &point);
            return 0;
        case WM_MOUSEHOVER:
            OnMouseHover(wParam, &point);
            return 0;
        case WM_MOUSELEAVE:
            // Leaving carries no position.
            point = POINT{0, 0};
            OnMouseLeave(wParam, &point);
            return 0;
        case WM_CAPTURECHANGED:
            // Someone else took the mouse: a pending press can no longer become a click.
            m_pPressed = nullptr;
            return 1;
        default:
            return 1;
    }
}

BOOL CZuForm::PreTranslateMessage(MSG*) {
    return TRUE;
}

CZuBaseControl* CZuForm::ControlAt(const POINT* point) {
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        if ((*it)->HitTest(point)) return *it;
    }
    return nullptr;
}

void CZuForm::ApplyWindowRegion() {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const int corner = m_bRoundCorners ? 4 : 0;
    HRGN region = CreateRoundRectRgn(0, 0, client.right + 1, client.bottom + 1, corner, corner);
    // The window owns the region from here on.
    if (!SetWindowRgn(m_hWnd, region, TRUE)) DeleteObject(region);
}

bool CZuForm::HitTestBorder(const POINT* point, bool startSizing) {
    if (point->x == 0 && point->y == 0) return false;
    // Buttons near the border stay clickable.
    if (CZuBaseControl* hit = ControlAt(point)) {
        if (hit->m_strTypeName == L"CZuButton" || hit->m_strTypeName == L"CZuIconButton") {
            return false;
        }
    }
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const LONG r = client.right, b = client.bottom, x = point->x, y = point->y;
    // Corners are 10 pixels deep, edges 5; the first match wins.
    const struct {
        bool match;
        LPCWSTR cursor;
        int edge;
    } zones[] = {
        {x <= 10 && y <= 10, IDC_SIZENWSE, WMSZ_TOPLEFT},
        {x >= r - 10 && y >= b - 10, IDC_SIZENWSE, WMSZ_BOTTOMRIGHT},
        {x >= r - 10 && y <= 10, IDC_SIZENESW, WMSZ_TOPRIGHT},
        {x <= 10 && y >= b - 10, IDC_SIZENESW, WMSZ_BOTTOMLEFT},
        {x <= 5, IDC_SIZEWE, WMSZ_LEFT},
        {x >= r - 5, IDC_SIZEWE, WMSZ_RIGHT},
        {y <= 5, IDC_SIZENS, WMSZ_TOP},
        {y >= b - 5, IDC_SIZENS, WMSZ_BOTTOM},
    };
    for (const auto& zone : zones) {
        if (!zone.match) continue;
        SetCursor(LoadCursorW(nullptr, zone.cursor));
        if (startSizing) StartSizing(zone.edge, nullptr);
        return true;
    }
    return false;
}

CZuBaseControl* CZuForm::PressAt(WPARAM flags, const POINT* point) {
    m_pPressed = ControlAt(point);
    if (!m_pPressed) return nullptr;
    m_pPressed->OnLButtonDown(flags, point);
    SetCapture(m_hWnd);
    return m_pPressed;
}

CZuBaseControl* CZuForm::ReleaseAt(WPARAM flags, const POINT* point) {
    CZuBaseControl* const pressed = m_pPressed;
    m_pPressed = nullptr;
    if (GetCapture() == m_hWnd) ReleaseCapture();
    CZuBaseControl* hit = ControlAt(point);
    if (!hit) return nullptr;
    hit->OnLButtonUp(flags, point);
    return hit == pressed ? hit : nullptr;
}

void ShowAsAppWindow(CZuForm* form, bool keepPosition, bool topMost) {
    const HWND hwnd = form->GetHwnd();
    ChangeExStyle(hwnd, WS_EX_TOOLWINDOW, WS_EX_APPWINDOW | (topMost ? WS_EX_TOPMOST : 0));
    const POINT at = CentredInWorkArea(hwnd);
    UINT flags = SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOSIZE;
    if (keepPosition) flags |= SWP_NOMOVE;
    SetWindowPos(hwnd, InsertAfter(topMost), at.x, at.y, 0, 0, flags);
    ShowWindow(hwnd, SW_SHOWNORMAL);
}

void ParkOffScreen(CZuForm* form, bool topMost) {
    const HWND hwnd = form->GetHwnd();
    ChangeExStyle(hwnd, WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
    SetWindowPos(hwnd, InsertAfter(topMost), -2000, -2000, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
}
