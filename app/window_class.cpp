/*
 * Loads the window title and class name from the string table, with built-in fallbacks. Registers
 * the client's main window class, which routes its messages to MainWndProc.
 */
#include "app/window_class.h"

#include "app/global_module.h"
#include "res/resource_ids.h"

#include <cwchar>

namespace {

// LoadStringW returns 0 when the string is missing, and the fallback is copied instead. wcsncpy
// leaves no terminator when it fills all 99 characters, so the last slot is set explicitly.
void LoadText(HINSTANCE instance, UINT id, const wchar_t* fallback, wchar_t (&text)[100]) {
    if (LoadStringW(instance, id, text, 100) > 0) return;
    std::wcsncpy(text, fallback, 99);
    text[99] = L'\0';
}

}  // namespace

void LoadWindowTexts(HINSTANCE instance, wchar_t (&title)[100], wchar_t (&className)[100]) {
    LoadText(instance, IDS_APP_TITLE, L"VelmoraDunhallow", title);
    LoadText(instance, IDS_WINDOW_CLASS, L"TovraHavlen", className);
}

ATOM RegisterMainWindowClass(HINSTANCE instance, const wchar_t* className) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_CLIENT));
    wc.hIconSm = LoadIconW(instance, MAKEINTRESOURCEW(IDI_CLIENT));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // COLOR_WINDOW + 1 is how a system colour is given in place of a brush handle.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = className;
    return RegisterClassExW(&wc);
}
