#include "tests/support/scripted_page_window.h"

#include "base/dc_scope.h"
#include "base/gdi_object.h"

namespace {

constexpr wchar_t kPageClass[] = L"TovraHavlenScriptedPage";
constexpr int kMargin = 16;

HINSTANCE Module() {
    return GetModuleHandleW(nullptr);
}

bool RegisterPageClass(WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // All page windows share one class: once it is registered, later engines find it here and
    // reuse it.
    if (GetClassInfoExW(Module(), kPageClass, &windowClass)) return true;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = Module();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kPageClass;
    return RegisterClassExW(&windowClass) != 0;
}

// Draws one line of text in a font of its own, released before returning.
void DrawLine(HDC hdc, const std::wstring& text, int height, int weight, COLORREF colour,
              RECT box) {
    // A negative height asks for that character height in logical units, not that cell height.
    const GdiObject<HFONT> font(CreateFontW(
        -height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"微软雅黑"));
    // The DC gets back whatever it held, so the font is free to go.
    const SavedDc saved(hdc);
    SelectObject(hdc, font.Get());
    SetTextColor(hdc, colour);
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
}

}  // namespace

CScriptedPageWindow::CScriptedPageWindow(HWND host, const RECT& rect) {
    if (!host || !RegisterPageClass(&CScriptedPageWindow::WindowProc)) return;
    m_hWnd = CreateWindowExW(0, kPageClass, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, host, nullptr,
                             Module(), nullptr);
    // The pointer is stored only after CreateWindowExW returns, so messages sent during creation
    // see null and go to DefWindowProcW.
    if (m_hWnd) SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CScriptedPageWindow::~CScriptedPageWindow() {
    // The host may already have destroyed its child windows, hence the IsWindow check.
    if (!m_hWnd || !IsWindow(m_hWnd)) return;
    // Cleared first, so that no message sent while the window is destroyed reaches Paint through
    // this object.
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hWnd);
}

void CScriptedPageWindow::ShowPage(const std::wstring& url) {
    m_strUrl = url;
    // A new page shows the placeholder title until its Title step plays.
    m_strTitle.clear();
    if (m_hWnd) InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CScriptedPageWindow::ShowTitle(const std::wstring& title) {
    m_strTitle = title;
    if (m_hWnd) InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CScriptedPageWindow::Resize(const RECT& rect) {
    if (m_hWnd) {
        MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   TRUE);
    }
}

LRESULT CALLBACK CScriptedPageWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    auto* page = reinterpret_cast<CScriptedPageWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_PAINT && page) {
        PAINTSTRUCT ps{};
        HDC hdc = BeginPaint(hwnd, &ps);
        page->Paint(hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void CScriptedPageWindow::Paint(HDC hdc) const {
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // TRANSPARENT lets the class's white background, erased on invalidation, show behind the text.
    SetBkMode(hdc, TRANSPARENT);
    RECT line{client.left + kMargin, client.top + kMargin, client.right - kMargin, client.bottom};
    DrawLine(hdc, m_strTitle.empty() ? L"（无标题）" : m_strTitle, 20, FW_BOLD, RGB(40, 44, 52),
             line);
    line.top += 32;
    DrawLine(hdc, m_strUrl, 13, FW_NORMAL, RGB(90, 110, 150), line);
}
