/*
 * Routes window messages to forms for the tests. HostProc looks the window up in a process-wide
 * handle-to-form map and calls that form's WindowProc. Windows not in the map, and any message the
 * form answers with 1, go to DefWindowProcW. ClassName registers the class on its first call.
 * CreateAttached adds the map entry only after Create returns, so messages sent during creation
 * take the default path, and DestroyDetached drops the entry before destroying the window.
 */
#include "tests/ui/form_host.h"

#include <map>

#ifndef _WIN32
#include <port/test/headless.h>
#endif

namespace {

std::map<HWND, CZuForm*>& Routes() {
    static std::map<HWND, CZuForm*> routes;
    return routes;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto it = Routes().find(hwnd);
    if (it == Routes().end()) return DefWindowProcW(hwnd, message, wParam, lParam);
    CZuForm* form = it->second;
    // The entry goes before the form handles WM_NCDESTROY, so no later message for this handle
    // reaches the form.
    if (message == WM_NCDESTROY) Routes().erase(it);
    const LRESULT result = form->WindowProc(hwnd, message, wParam, lParam);
    return result == 1 ? DefWindowProcW(hwnd, message, wParam, lParam) : result;
}

}  // namespace

HINSTANCE FormHost::Instance() {
    return GetModuleHandleW(nullptr);
}

const wchar_t* FormHost::ClassName() {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = HostProc;
        wc.hInstance = FormHost::Instance();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = L"TovraHavlen";
        return RegisterClassExW(&wc) != 0;
    }();
    // If registration failed, every call returns null and Create fails.
    return registered ? L"TovraHavlen" : nullptr;
}

bool FormHost::CreateAttached(CZuForm* form, HWND parent) {
    if (!form->Create(ClassName(), L"test", Instance(), parent)) return false;
    Routes()[form->GetHwnd()] = form;
    return true;
}

void FormHost::DestroyDetached(HWND hwnd) {
    Routes().erase(hwnd);
    DestroyWindow(hwnd);
}

void FormHost::ShowAt(CZuForm* form, int x, int y) {
    SetWindowPos(form->GetHwnd(), HWND_TOP, x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

#ifdef _WIN32
long LiveGdiObjects() {
    return static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
}
#else
long LiveGdiObjects() {
    return static_cast<long>(port::test::LiveGdiObjects());
}
#endif
