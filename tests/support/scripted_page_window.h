// The window a scripted engine shows its page in: a plain white page with the
// page's title and address, so that a screenshot of a form tells which page it holds.
#pragma once

#include "base/platform.h"

#include <string>

class CScriptedPageWindow {
public:
    // A child of `host` filling `rect`; no window when there is no host.
    CScriptedPageWindow(HWND host, const RECT& rect);
    CScriptedPageWindow(const CScriptedPageWindow&) = delete;
    CScriptedPageWindow& operator=(const CScriptedPageWindow&) = delete;
    ~CScriptedPageWindow();

    void ShowPage(const std::wstring& url);
    void ShowTitle(const std::wstring& title);
    void Resize(const RECT& rect);
    HWND GetHwnd() const { return m_hWnd; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC hdc) const;

    HWND m_hWnd = nullptr;
    std::wstring m_strUrl;
    std::wstring m_strTitle;
};
