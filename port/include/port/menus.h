// Pop-up menus: loaded from the program's menu resources, checked and enabled by
// command, shown at a point for the user to choose from.
#pragma once

#include <port/wintypes.h>

#define ERROR_INVALID_MENU_HANDLE 1401L

#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_POPUP 0x00000010L
#define MF_SEPARATOR 0x00000800L

#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_TOPALIGN 0x0000L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

// The menu bar of menu resource `name`, with its pop-ups; freed with DestroyMenu.
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
// The pop-up at `position`, still part of `menu`; null when that item opens none.
HMENU GetSubMenu(HMENU menu, int position);
// Takes an item out of the menu without destroying the pop-up it may open.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
// Destroys the menu and the pop-ups still in it.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
int GetMenuItemCount(HMENU menu);
// The command of the item at `position`; -1 for a pop-up or a missing item.
UINT GetMenuItemID(HMENU menu, int position);
int GetMenuStringW(HMENU menu, UINT item, LPWSTR text, int size, UINT flags);
// The item's MF_ flags (for a pop-up its item count in the high byte); -1 when
// there is no such item. By command, pop-ups are searched too.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Both return the item's previous state, or -1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);

// Shows the pop-up at (x, y) on the screen and waits for the user. With
// TPM_RETURNCMD the chosen command is returned (0: none); otherwise the choice is
// posted to `owner` as WM_COMMAND and the result is nonzero.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);

#define LoadMenu LoadMenuW
#define GetMenuString GetMenuStringW
