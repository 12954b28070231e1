// The first pop-up of a menu resource, taken out of its menu bar and owned on its
// own: the game form's settings and tray menus are shown this way.
#pragma once

#include "base/platform.h"

class CPopupMenu {
public:
    // Loads menu resource `id` and keeps its first pop-up; the bar is destroyed.
    CPopupMenu(HINSTANCE instance, UINT id);
    CPopupMenu(const CPopupMenu&) = delete;
    CPopupMenu& operator=(const CPopupMenu&) = delete;
    ~CPopupMenu();

    HMENU Get() const { return m_hMenu; }
    // Shows the menu with its top-left corner at `at` (screen) for `owner` and waits
    // for the user: the chosen command, 0 when none was chosen.
    UINT Choose(HWND owner, POINT at) const;

private:
    HMENU m_hMenu = nullptr;
};
