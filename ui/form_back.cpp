#include "ui/form_back.h"

#include "base/dc_scope.h"
#include "base/joined_thread.h"
#include "res/resource_ids.h"
#include "ui/png_resource.h"

namespace {

// Styles of a captionless window whose taskbar menu still offers Minimize.
constexpr LONG_PTR kStyleRemoved =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | 0x80;
constexpr LONG_PTR kStyleAdded = WS_SYSMENU | WS_MINIMIZEBOX;
constexpr LONG_PTR kExStyleRemoved = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;

}  // namespace

CFormBack::~CFormBack() = default;

bool CFormBack::CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                           bool topMost) {
    CDibImage skin;
    bool decoded = false;
    CJoinedThread decoding([&] {
        const HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(IDB_SKIN), L"PNG");
        decoded = found != nullptr && DecodeSkinResource(instance, found, &skin);
    });
    Create(className, title, instance, nullptr);
    const LONG_PTR style = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, (style & ~kStyleRemoved) | kStyleAdded);
    const LONG_PTR exStyle = GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, (exStyle & ~kExStyleRemoved) | WS_EX_LAYERED);
    // The topmost band is entered only through SetWindowPos; the style bit alone
    // is ignored by the system.
    if (topMost) {
        SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    decoding.Join();
    RenderBackground(&skin, decoded);
    return true;
}

void CFormBack::SetFrontForm(CZuForm* front) {
    m_pFrontForm = front;
}

// The skin is decoded once and handed to the system, which keeps and composites
// it from then on: moving or showing the window never repaints it. A skin made
// for the window, as it is, goes over as decoded; a picture of another size is
// drawn at the origin of a transparent surface of the window's size.
void CFormBack::RenderBackground(CDibImage* skin, bool decoded) {
    RECT rc{};
    GetRect(&rc);
    SIZE size{rc.right - rc.left, rc.bottom - rc.top};
    WindowDc window(m_hWnd);
    MemoryDc memory(window.Get());
    const bool fits = decoded && skin->HasAlphaChannel() && skin->GetWidth() == size.cx &&
                      skin->GetHeight() == size.cy;
    CDibImage surface;
    if (!fits) surface.Create(size.cx, size.cy, 32);
    SelectedObject selected(memory.Get(), fits ? skin->GetHandle() : surface.GetHandle());
    if (decoded && !fits) DrawSkinAtOrigin(skin, memory.Get());
    POINT origin{0, 0};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(m_hWnd, window.Get(), &origin, &size, memory.Get(), &source, 0, &blend,
                        ULW_ALPHA);
}

bool CFormBack::OnLButtonDown(WPARAM, const POINT*) {
    SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_DRAGMOVE, 0);
    return true;
}

void CFormBack::OnMove() {
    if (!m_pFrontForm || !m_pFrontForm->GetHwnd()) return;
    POINT origin{0, 0};
    ClientToScreen(m_hWnd, &origin);
    SetWindowPos(m_pFrontForm->GetHwnd(), HWND_TOP, origin.x, origin.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CFormBack::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CZuForm::WindowProc(hwnd, message, wParam, lParam) == 1) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return 0;
}
