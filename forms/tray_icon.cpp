// The game form in the notification area: hidden there by the tray button, shown
// again by a click on the icon or "打开" in its menu, left by "退出".
#include "forms/messages.h"
#include "forms/form_game.h"
#include "forms/popup_menu.h"

#include <cwchar>

namespace {

// The icon takes the id of its menu's resource.
constexpr UINT kTrayIconId = IDR_TRAY_MENU;

}  // namespace

void CFormGame::AddTrayIcon(HICON icon) {
    m_nid.hWnd = m_hWnd;
    m_nid.hIcon = icon;
    m_nid.uID = kTrayIconId;
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.uCallbackMessage = UM_TRAYICON;
    std::wcsncpy(m_nid.szTip, L"Morvale", sizeof(m_nid.szTip) / sizeof(m_nid.szTip[0]) - 1);
    m_bTrayIcon = Shell_NotifyIconW(NIM_ADD, &m_nid) != FALSE;
}

// Hidden only behind an icon: without one (a desktop without a notification
// area) nothing would bring the window back.
void CFormGame::HideToTray() {
    AddTrayIcon(LoadIconW(m_hInstance, MAKEINTRESOURCEW(IDI_CLIENT)));
    if (m_bTrayIcon) ShowWindow(m_hWnd, SW_HIDE);
}

bool CFormGame::RemoveTrayIcon() {
    if (!m_bTrayIcon) return false;
    m_nid.uFlags = 0;
    return Shell_NotifyIconW(NIM_DELETE, &m_nid) != FALSE;
}

void CFormGame::OnTrayIcon(UINT mouseMessage) {
    switch (mouseMessage) {
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            ShowWindow(m_hWnd, SW_SHOW);
            RemoveTrayIcon();
            break;
        case WM_RBUTTONUP:
            ShowTrayMenu();
            break;
        default:
            break;
    }
}

bool CFormGame::ShowTrayMenu() {
    POINT cursor{};
    GetCursorPos(&cursor);
    const UINT command = CPopupMenu(m_hInstance, IDR_TRAY_MENU).Choose(m_hWnd, cursor);
    if (command == IDM_TRAYOPEN) {
        ShowWindow(m_hWnd, SW_SHOWNORMAL);
        RemoveTrayIcon();
        return true;
    }
    if (command != IDM_TRAYEXIT) return false;
    if (MessageBoxW(m_hWnd, L"此操作将退出游戏，是否继续？", L"提示", MB_YESNO | MB_DEFBUTTON2) !=
        IDYES)
        return false;
    RemoveTrayIcon();
    Close();
    return true;
}
