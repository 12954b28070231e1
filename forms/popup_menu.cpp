/*
 * Owns the detached pop-up alone: a failed load leaves m_hMenu null, and Choose then returns 0
 * without showing anything.
 */
#include "forms/popup_menu.h"

CPopupMenu::CPopupMenu(HINSTANCE instance, UINT id) {
    const HMENU bar = LoadMenuW(instance, MAKEINTRESOURCEW(id));
    if (bar == nullptr) return;
    m_hMenu = GetSubMenu(bar, 0);
    // Detached first, so destroying the bar leaves the pop-up alive.
    if (m_hMenu != nullptr) RemoveMenu(bar, 0, MF_BYPOSITION);
    DestroyMenu(bar);
}

CPopupMenu::~CPopupMenu() {
    if (m_hMenu != nullptr) DestroyMenu(m_hMenu);
}

UINT CPopupMenu::Choose(HWND owner, POINT at) const {
    if (m_hMenu == nullptr) return 0;
    // TPM_RETURNCMD makes the call return the chosen id rather than send it as WM_COMMAND.
    return static_cast<UINT>(
        TrackPopupMenu(m_hMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr));
}
