#include "ui/form_back.h"

#include "ui/dc_scope.h"
#include "ui/gdi_object.h"
#include "ui/png_resource.h"

namespace {

// The skin picture of the login screen.
constexpr UINT kSkinResourceId = 170;

// Styles of a captionless window whose taskbar menu still offers Minimize.
constexpr LONG_PTR kStyleRemoved =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | 0x80;
constexpr LONG_PTR kStyleAdded = WS_SYSMENU | WS_MINIMIZEBOX;
constexpr LONG_PTR kExStyleRemoved = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;

}  // namespace

CFormBack::~CFormBack() = default;

bool CFormBack::CreateForm(const wchar_t* className, const wchar_t* title, HINSTANCE instance,
                           bool topMost) {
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
    RenderBackground(instance);
    return true;
}

void CFormBack::SetFrontForm(CZuForm* front) {
    m_pFrontForm = front;
}

// The skin is drawn once into an off-screen surface and handed to the system,
// which keeps and composites it from then on: moving or showing the window never
// repaints it.
void CFormBack::RenderBackground(HINSTANCE instance) {
    RECT rc{};
    GetRect(&rc);
    SIZE size{rc.right - rc.left, rc.bottom - rc.top};
    WindowDc window(m_hWnd);
    MemoryDc memory(window.Get());
    // A 32-bit surface whatever the screen depth, so the skin keeps its alpha.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    GdiObject<HBITMAP> surface(
        CreateDIBSection(window.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    SelectedObject selected(memory.Get(), surface.Get());
    if (HRSRC skin = FindResourceW(instance, MAKEINTRESOURCEW(kSkinResourceId), L"PNG")) {
        DrawPngResource(instance, skin, memory.Get());
    }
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
