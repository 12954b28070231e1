/*
 * Keeps the process's menus in a handle-keyed table guarded by its own mutex, apart from the
 * window state lock. Handles come from a counter that only grows. A menu owns the pop-ups attached
 * to its items, so destroying it removes them recursively. Each public call takes the mutex, looks
 * the handle up and sets ERROR_INVALID_MENU_HANDLE when it is unknown. TrackPopupMenu copies the
 * items into driver descriptions and lets go of the mutex before the driver shows the menu. It
 * then returns the chosen command or posts it as WM_COMMAND.
 */
#include <port/errors.h>
#include <port/menus.h>
#include <port/user.h>

#include "driver/display_driver.h"
#include "user/menu_store.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace port::user {
namespace {

struct MenuItem {
    UINT command = 0;
    // Only the bits given as a mask to ChangeState change; GetMenuState adds MF_SEPARATOR and
    // MF_POPUP when it reports them.
    UINT state = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED
    bool separator = false;
    std::wstring text;
    HMENU popup = nullptr;  // owned by the menu that holds the item
};

struct Menu {
    std::vector<MenuItem> items;
};

struct MenuTable {
    std::mutex lock;
    // unique_ptr keeps each Menu at a fixed address, so a pointer from FindLocked stays valid
    // while the mutex is held, even as other menus are added.
    std::map<HMENU, std::unique_ptr<Menu>> menus;
    // The next handle to give out; NewMenu steps it by 4.
    std::uintptr_t nextHandle = 0x30010;
};

MenuTable& Menus() {
    static MenuTable* table = new MenuTable;  // menus may be destroyed during exit
    return *table;
}

using Hold = std::lock_guard<std::mutex>;

// The caller holds Menus().lock; an unknown handle yields null and sets no error.
Menu* FindLocked(HMENU handle) {
    auto it = Menus().menus.find(handle);
    return it == Menus().menus.end() ? nullptr : it->second.get();
}

// Like FindLocked, but records ERROR_INVALID_MENU_HANDLE for callers that report a failure.
Menu* FindOrFail(HMENU handle) {
    Menu* menu = FindLocked(handle);
    if (menu == nullptr) SetLastError(ERROR_INVALID_MENU_HANDLE);
    return menu;
}

// The item named by position or by command; by command the pop-ups are searched
// as well, depth first, as the system does.
MenuItem* ItemLocked(Menu* menu, UINT item, UINT flags) {
    // A position is a zero-based index into this menu only; pop-ups are not entered.
    if (flags & MF_BYPOSITION) return item < menu->items.size() ? &menu->items[item] : nullptr;
    for (MenuItem& candidate : menu->items) {
        // A pop-up item never matches by its own command; only its submenu is searched, and a
        // pop-up handle missing from the table is skipped.
        if (candidate.popup != nullptr) {
            if (Menu* sub = FindLocked(candidate.popup)) {
                if (MenuItem* found = ItemLocked(sub, item, flags)) return found;
            }
        } else if (!candidate.separator && candidate.command == item) {
            return &candidate;
        }
    }
    return nullptr;
}

void DestroyLocked(HMENU handle) {
    auto it = Menus().menus.find(handle);
    if (it == Menus().menus.end()) return;
    // The menu is detached from the table before its items are walked; nested pop-ups then go
    // depth first, and a null or unknown pop-up handle returns at the lookup.
    std::unique_ptr<Menu> menu = std::move(it->second);
    Menus().menus.erase(it);
    for (const MenuItem& item : menu->items) DestroyLocked(item.popup);
}

// Replaces the bits of `mask` in the item's state; returns the old bits, or -1.
DWORD ChangeState(HMENU handle, UINT item, UINT flags, UINT mask) {
    Hold hold(Menus().lock);
    Menu* menu = FindOrFail(handle);
    MenuItem* target = menu ? ItemLocked(menu, item, flags) : nullptr;
    if (target == nullptr) return static_cast<DWORD>(-1);
    // E.g. mask MF_CHECKED on a checked item with flags MF_UNCHECKED returns MF_CHECKED and clears
    // the bit; an unknown handle or item returns -1.
    const DWORD old = target->state & mask;
    target->state = (target->state & ~mask) | (flags & mask);
    return old;
}

std::vector<port::driver::MenuItemInfo> DescribeLocked(const Menu& menu) {
    std::vector<port::driver::MenuItemInfo> items;
    for (const MenuItem& item : menu.items) {
        // Pop-up items are described with command 0, so Choosable never accepts them; enabled
        // means neither grayed nor disabled.
        items.push_back({item.popup ? 0u : item.command, item.text, (item.state & MF_CHECKED) != 0,
                         (item.state & (MF_GRAYED | MF_DISABLED)) == 0, item.separator,
                         item.popup != nullptr});
    }
    return items;
}

// A choice counts only when it names a command the user could click.
bool Choosable(const std::vector<port::driver::MenuItemInfo>& items, UINT command) {
    return std::any_of(items.begin(), items.end(), [command](const auto& item) {
        return item.command == command && item.enabled && !item.separator && !item.popup;
    });
}

}  // namespace

HMENU NewMenu() {
    Hold hold(Menus().lock);
    // The handle is only the counter value as a pointer type and is used solely as a table key.
    const auto handle = reinterpret_cast<HMENU>(Menus().nextHandle);
    Menus().nextHandle += 4;
    Menus().menus[handle] = std::make_unique<Menu>();
    return handle;
}

void AppendMenuItem(HMENU handle, UINT command, const std::wstring& text, bool separator,
                    HMENU popup) {
    Hold hold(Menus().lock);
    // An unknown handle drops the item without setting an error.
    if (Menu* menu = FindLocked(handle))
        menu->items.push_back({command, 0, separator, text, popup});
}

}  // namespace port::user

using port::user::Hold;
using port::user::Menus;

HMENU GetSubMenu(HMENU handle, int position) {
    Hold hold(Menus().lock);
    port::user::Menu* menu = port::user::FindOrFail(handle);
    // A position out of range, or an item without a pop-up, yields null.
    if (menu == nullptr || position < 0 || static_cast<size_t>(position) >= menu->items.size())
        return nullptr;
    return menu->items[static_cast<size_t>(position)].popup;
}

BOOL RemoveMenu(HMENU handle, UINT item, UINT flags) {
    Hold hold(Menus().lock);
    port::user::Menu* menu = port::user::FindOrFail(handle);
    if (menu == nullptr) return FALSE;
    auto& items = menu->items;
    for (size_t i = 0; i < items.size(); ++i) {
        // Unlike ItemLocked, a command is looked for only in this menu, not in its pop-ups; a
        // removed item's pop-up stays in the table.
        const bool match =
            (flags & MF_BYPOSITION)
                ? i == item
                : items[i].popup == nullptr && !items[i].separator && items[i].command == item;
        if (match) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            return TRUE;
        }
    }
    return FALSE;
}

BOOL DestroyMenu(HMENU handle) {
    Hold hold(Menus().lock);
    // FindOrFail sets the error for an unknown handle, which DestroyLocked alone would ignore.
    if (port::user::FindOrFail(handle) == nullptr) return FALSE;
    port::user::DestroyLocked(handle);
    return TRUE;
}

BOOL IsMenu(HMENU handle) {
    Hold hold(Menus().lock);
    return port::user::FindLocked(handle) != nullptr;
}

int GetMenuItemCount(HMENU handle) {
    Hold hold(Menus().lock);
    port::user::Menu* menu = port::user::FindOrFail(handle);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
    Hold hold(Menus().lock);
    port::user::Menu* menu = port::user::FindOrFail(handle);
    if (menu == nullptr || position < 0 || static_cast<size_t>(position) >= menu->items.size())
        return static_cast<UINT>(-1);
    const port::user::MenuItem& item = menu->items[static_cast<size_t>(position)];
    // A pop-up item reports -1 rather than a command.
    return item.popup ? static_cast<UINT>(-1) : item.command;
}

int GetMenuStringW(HMENU handle, UINT item, LPWSTR text, int size, UINT flags) {
    Hold hold(Menus().lock);
    port::user::Menu* menu = port::user::FindOrFail(handle);
    const port::user::MenuItem* found = menu ? port::user::ItemLocked(menu, item, flags) : nullptr;
    if (found == nullptr) return 0;
    const int length = static_cast<int>(found->text.size());
    // With no buffer the length is returned so a caller can size one; otherwise at most size - 1
    // characters and a terminator are written, e.g. "Open" into size 3 gives "Op" and returns 2.
    if (text == nullptr || size <= 0) return length;
    const int copied = std::min(length, size - 1);
    std::copy_n(found->text.data(), copied, text);
    text[copied] = L'\0';
    return copied;
}

UINT GetMenuState(HMENU handle, UINT item, UINT flags) {
    Hold hold(Menus().lock);
    port::user::Menu* menu = port::user::FindOrFail(handle);
    const port::user::MenuItem* found = menu ? port::user::ItemLocked(menu, item, flags) : nullptr;
    if (found == nullptr) return static_cast<UINT>(-1);
    UINT state = found->state | (found->separator ? MF_SEPARATOR : 0);
    if (found->popup != nullptr) {
        const port::user::Menu* sub = port::user::FindLocked(found->popup);
        // The submenu's item count sits from bit 8 up, e.g. 3 items add 0x300 to MF_POPUP.
        state |= MF_POPUP | (sub ? static_cast<UINT>(sub->items.size()) << 8 : 0);
    }
    return state;
}

DWORD CheckMenuItem(HMENU handle, UINT item, UINT check) {
    // Returns the previous MF_CHECKED bit, or -1 when the menu or item is unknown.
    return port::user::ChangeState(handle, item, check, MF_CHECKED);
}

BOOL EnableMenuItem(HMENU handle, UINT item, UINT enable) {
    // The previous grayed and disabled bits come back as the BOOL, or -1 on failure.
    return static_cast<BOOL>(
        port::user::ChangeState(handle, item, enable, MF_GRAYED | MF_DISABLED));
}

BOOL TrackPopupMenu(HMENU handle, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    std::vector<port::driver::MenuItemInfo> items;
    {
        Hold hold(Menus().lock);
        const port::user::Menu* menu = port::user::FindOrFail(handle);
        if (menu == nullptr) return FALSE;
        // The copy lets the mutex go before the driver holds the menu on screen.
        items = port::user::DescribeLocked(*menu);
    }
    if (!IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The menu is modal: the driver returns once the user chose or dismissed it.
    UINT choice = port::driver::Driver().TrackPopupMenu(owner, POINT{x, y}, flags, items);
    // A dismissal or any value that is not a shown, enabled command becomes 0.
    if (!port::user::Choosable(items, choice)) choice = 0;
    // With TPM_RETURNCMD the command, 0 when nothing was chosen, is the result and no WM_COMMAND
    // is posted.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(choice);
    // The command is posted, not sent, so the owner handles it after TrackPopupMenu has returned.
    if (choice != 0 && !(flags & TPM_NONOTIFY)) PostMessageW(owner, WM_COMMAND, choice, 0);
    return TRUE;
}
