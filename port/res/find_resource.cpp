/*
 * Answers the resource lookups from one resource table that UseResourceTable installs. A resource
 * handle is the address of the table's entry, a loaded resource is the entry's data pointer, and
 * locking returns that pointer unchanged. FindResourceW matches the type by number or by
 * case-insensitive name, and then the name by number only. FindMenuEntry finds menu entries by id
 * in the same table.
 */
#include <port/errors.h>
#include <port/resources.h>

#include "res/resource_table.h"

#include <cwctype>

namespace port::res {

namespace {

const ResourceTable* g_table = nullptr;

}  // namespace

void UseResourceTable(const ResourceTable& table) {
    // Only the address is kept, so the table must outlive every lookup.
    g_table = &table;
}

const ResourceTable* EmbeddedResources() {
    return g_table;
}

const MenuEntry* FindMenuEntry(WORD id) {
    const ResourceTable* table = EmbeddedResources();
    // Before any table is installed, nothing is found.
    if (table == nullptr) return nullptr;
    for (std::size_t i = 0; i < table->menuCount; ++i)
        if (table->menus[i].id == id) return &table->menus[i];
    return nullptr;
}

}  // namespace port::res

namespace {

// A resource name or type: a number, or a text. "#123" is the number 123.
struct Key {
    bool numbered;
    WORD id;
    LPCWSTR text;
};

Key KeyOf(LPCWSTR value) {
    // A value that IS_INTRESOURCE accepts is a number in the pointer's low word, not a text.
    if (IS_INTRESOURCE(value)) return {true, LOWORD(reinterpret_cast<ULONG_PTR>(value)), nullptr};
    if (value[0] == L'#') {
        unsigned long n = 0;
        const wchar_t* p = value + 1;
        // The loop stops once n passes 0xFFFF. "#123" gives 123, while "#70000", "#" and "#12a"
        // fail the test below and stay texts.
        for (; *p >= L'0' && *p <= L'9' && n <= 0xFFFF; ++p) n = n * 10 + (*p - L'0');
        if (*p == L'\0' && p != value + 1 && n <= 0xFFFF)
            return {true, static_cast<WORD>(n), nullptr};
    }
    return {false, 0, value};
}

bool SameText(const wchar_t* a, const wchar_t* b) {
    // Case is ignored by comparing the upper-case forms, and texts are equal only if both end
    // together.
    for (; *a != L'\0' && *b != L'\0'; ++a, ++b)
        if (std::towupper(static_cast<wint_t>(*a)) != std::towupper(static_cast<wint_t>(*b)))
            return false;
    return *a == *b;
}

bool TypeMatches(const port::res::ResourceEntry& e, const Key& type) {
    // A numbered type matches only entries that have no type name.
    if (type.numbered) return e.typeName == nullptr && e.typeId == type.id;
    return e.typeName != nullptr && SameText(e.typeName, type.text);
}

}  // namespace

HRSRC FindResourceW(HMODULE, LPCWSTR name, LPCWSTR type) {
    const port::res::ResourceTable* table = port::res::EmbeddedResources();
    if (name == nullptr || type == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const Key wantedType = KeyOf(type), wantedName = KeyOf(name);
    bool typeSeen = false;
    // A missing table reads as empty, so the lookup ends with ERROR_RESOURCE_TYPE_NOT_FOUND.
    for (std::size_t i = 0; table != nullptr && i < table->resourceCount; ++i) {
        const port::res::ResourceEntry& e = table->resources[i];
        if (!TypeMatches(e, wantedType)) continue;
        typeSeen = true;
        // Every embedded resource is numbered: a named lookup finds nothing.
        if (wantedName.numbered && e.id == wantedName.id)
            return reinterpret_cast<HRSRC>(const_cast<port::res::ResourceEntry*>(&e));
    }
    // The error says whether the type was present at all, or only the name was missing.
    SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The handle is the entry's address, so its data pointer is the loaded resource.
    return const_cast<void*>(reinterpret_cast<const port::res::ResourceEntry*>(resource)->data);
}

// Resource data never moves: the handle is the address.
LPVOID LockResource(HGLOBAL data) {
    return data;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return reinterpret_cast<const port::res::ResourceEntry*>(resource)->size;
}
