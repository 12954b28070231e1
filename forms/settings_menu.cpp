// The game form's settings menu: reload the game, clean the browser cache, start
// with Windows (checked while it is on).
#include "forms/form_game.h"
#include "forms/popup_menu.h"

void CFormGame::ShowSettingsMenu() {
    CPopupMenu menu(m_hInstance, IDR_SETTINGS_MENU);
    // Read from the registry each time, so the mark shows the real state.
    CheckMenuItem(menu.Get(), IDM_STARTWITHWINDOWS,
                  MF_BYCOMMAND | (IsStartWithWindows() ? MF_CHECKED : MF_UNCHECKED));
    POINT corner{m_btnSettings.m_rcControl.left, m_btnSettings.m_rcControl.bottom};
    ClientToScreen(m_hWnd, &corner);
    switch (menu.Choose(m_hWnd, corner)) {
        case IDM_REFRESH:
            m_view.Refresh();
            break;
        case IDM_STARTWITHWINDOWS:
            SetStartWithWindows(!IsStartWithWindows());
            break;
        case IDM_CLEANCACHE:
            StartCacheCleaning();
            break;
        default:
            break;
    }
}
