// The resources of the program, as the build's resource compiler embeds them
// from res/resources.rc. Laid out as Windows keeps them in an executable:
// string tables in bundles of 16, icons split into RT_ICON images and one
// RT_GROUP_ICON directory, bitmaps without their file header. Menus are kept as
// parsed items, ready for the menu functions.
#pragma once

#include <port/wintypes.h>

#include <cstddef>

namespace port::res {

struct ResourceEntry {
    const wchar_t* typeName;  // upper case, or nullptr for a numbered type
    WORD typeId;              // RT_ number when typeName is nullptr
    WORD id;
    const void* data;
    DWORD size;
};

struct MenuItemEntry {
    int depth;  // 0 for the items of the menu bar
    bool popup;
    bool separator;
    UINT command;
    const wchar_t* text;
};

struct MenuEntry {
    WORD id;
    const MenuItemEntry* items;  // depth-first, a popup before its items
    std::size_t count;
};

struct ResourceTable {
    const ResourceEntry* resources;
    std::size_t resourceCount;
    const MenuEntry* menus;
    std::size_t menuCount;
};

// A program that carries resources names its table at its entry, before its first
// window (res/program_resources.h); until then, and in programs without one, there
// are no resources.
void UseResourceTable(const ResourceTable& table);

// The table the program named, or nullptr.
const ResourceTable* EmbeddedResources();

// A menu resource of the program, or nullptr.
const MenuEntry* FindMenuEntry(WORD id);

}  // namespace port::res

// Defined by the generated table, which only programs carrying resources link.
extern const port::res::ResourceTable th_embedded_resources;
