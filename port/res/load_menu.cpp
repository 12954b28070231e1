#include <port/errors.h>
#include <port/menus.h>
#include <port/resources.h>

#include "res/resource_table.h"
#include "user/menu_store.h"

#include <cwchar>
#include <vector>

namespace {

// The menu's number: MAKEINTRESOURCEW(n) or "#n"; 0 for any other name.
WORD MenuNumber(LPCWSTR name) {
    if (IS_INTRESOURCE(name)) return LOWORD(reinterpret_cast<ULONG_PTR>(name));
    if (name == nullptr || name[0] != L'#') return 0;
    wchar_t* end = nullptr;
    const unsigned long n = std::wcstoul(name + 1, &end, 10);
    return (*end == L'\0' && n <= 0xFFFF) ? static_cast<WORD>(n) : 0;
}

}  // namespace

HMENU LoadMenuW(HINSTANCE, LPCWSTR name) {
    const port::res::MenuEntry* entry = port::res::FindMenuEntry(MenuNumber(name));
    if (entry == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // The items come depth first: each pop-up is followed by its own items, one
    // level deeper, so the menu an item goes into is the last one opened above it.
    std::vector<HMENU> open{port::user::NewMenu()};
    for (std::size_t i = 0; i < entry->count; ++i) {
        const port::res::MenuItemEntry& item = entry->items[i];
        const std::size_t depth = static_cast<std::size_t>(item.depth);
        if (depth >= open.size()) continue;  // a table the compiler would never write
        open.resize(depth + 1);
        const HMENU popup = item.popup ? port::user::NewMenu() : nullptr;
        port::user::AppendMenuItem(open.back(), item.command, item.text ? item.text : L"",
                                   item.separator, popup);
        if (popup != nullptr) open.push_back(popup);
    }
    return open.front();
}
