/*
 * Registers a window class whose procedure forwards messages to the single form set by Route, and
 * opens a game form through that class. OpenGame must route the form before creating it. Messages
 * for other windows, or those arriving before the form knows its own handle, go to the default
 * procedure.
 */
#include "tests/forms/game_host.h"

namespace {

CFormGame* g_form = nullptr;

LRESULT CALLBACK GameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Until creation returns the form does not know its window.
    if (g_form == nullptr || hwnd != g_form->GetHwnd())
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return g_form->WindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

HINSTANCE GameHost::Instance() {
    return GetModuleHandleW(nullptr);
}

const wchar_t* GameHost::ClassName() {
    // Runs on the first call only; if registration fails, every later call returns null as well.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = GameProc;
        wc.hInstance = GameHost::Instance();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = L"TovraHavlen";
        return RegisterClassExW(&wc) != 0;
    }();
    return registered ? L"TovraHavlen" : nullptr;
}

void GameHost::Route(CFormGame* form) {
    g_form = form;
}

bool OpenGame(CFormGame* form, const std::wstring& url) {
    GameHost::Route(form);
    const RECT bounds{0, 0, 1250, 700};
    form->SetRect(&bounds);
    if (!form->CreateForm(GameHost::ClassName(), L"VelmoraDunhallow", GameHost::Instance(), url))
        return false;
    return form->Maximize();
}
