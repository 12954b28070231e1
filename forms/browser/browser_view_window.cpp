// The view's window: a plain child window the engine renders into. It keeps the engine
// sized to it, hands the keyboard focus on to the page and answers forwarded messages
// with the page's accelerator handling.
#include "forms/browser/browser_view.h"

namespace {

constexpr wchar_t kViewClass[] = L"TovraHavlenView";
// A message forwarded to the view for the page to translate; lParam is the MSG.
constexpr UINT WM_FORWARDMSG = 0x037F;

bool IsPageInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= 0x109) ||
           (message >= WM_MOUSEFIRST && message <= 0x20E);
}

}  // namespace

HWND CBrowserView::Create(HWND parent, const RECT& rect, const std::wstring& startUrl) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (!GetClassInfoExW(instance, kViewClass, &windowClass)) {
        windowClass.lpfnWndProc = &CBrowserView::WindowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A page not drawn yet shows as an empty white page, as in any browser.
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = kViewClass;
        if (!RegisterClassExW(&windowClass)) return nullptr;
    }
    CreateWindowExW(0, kViewClass, startUrl.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                    rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                    nullptr, instance, this);
    return m_hWnd;
}

LRESULT CALLBACK CBrowserView::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        static_cast<CBrowserView*>(create->lpCreateParams)->AttachWindow(hwnd);
    }
    CBrowserView* view = FromWindow(hwnd);
    if (!view) return DefWindowProcW(hwnd, message, wParam, lParam);
    const LRESULT result = view->OnWindowMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) view->DetachWindow();
    return result;
}

LRESULT CBrowserView::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            // A view without an engine stays as an empty window, like a missing control.
            CreateEngine(m_hWnd, RECT{0, 0, create->cx, create->cy},
                         create->lpszName ? create->lpszName : L"");
            return 0;
        }
        case WM_SIZE:
            if (m_engine) m_engine->Resize(RECT{0, 0, LOWORD(lParam), HIWORD(lParam)});
            return 0;
        case WM_SETFOCUS: {
            const LRESULT result = DefWindowProcW(m_hWnd, message, wParam, lParam);
            if (m_engine) m_engine->FocusPage();
            return result;
        }
        case WM_FORWARDMSG:
            return m_engine && m_engine->TranslateAccelerator(reinterpret_cast<MSG*>(lParam));
        case WM_DESTROY:
            // The page goes with its window: no event may arrive for a window being torn down.
            m_engine.reset();
            break;
        default:
            break;
    }
    return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

bool CBrowserView::Contains(HWND window) const {
    // Walk up through child windows only: an owned pop-up is not inside the view.
    for (HWND current = window; current; current = GetParent(current)) {
        if (current == m_hWnd) return true;
        if (!(GetWindowLongPtrW(current, GWL_STYLE) & WS_CHILD)) return false;
    }
    return false;
}

BOOL CBrowserView::PreTranslateMessage(MSG* msg) {
    if (!m_hWnd || !IsPageInput(msg->message) || !Contains(msg->hwnd)) return FALSE;
    return static_cast<BOOL>(SendMessageW(m_hWnd, WM_FORWARDMSG, 0, reinterpret_cast<LPARAM>(msg)));
}
