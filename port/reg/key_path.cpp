/*
 * Turns a root or opened-key handle plus a subkey text into a root, a normalized path and the
 * access the handle grants. The handle's stored path and the subkey are joined and split on
 * backslashes. Empty names are dropped, and a Wow6432Node level is added for 32-bit views of
 * HKLM\SOFTWARE. The names are then rejoined, and the result must pass Hive::IsStorablePath.
 */
#include "reg/key_path.h"

#include "reg/hive.h"

#include <port/errors.h>

#include <cwctype>
#include <vector>

namespace port {
namespace {

bool IsRoot(HKEY key) {
    return key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE;
}

// Compares case-insensitively, and only whole names match: both texts must end at the same index.
bool SameName(const std::wstring& a, const wchar_t* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != L'\0'; ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    }
    return i == a.size() && b[i] == L'\0';
}

std::vector<std::wstring> Split(const std::wstring& path) {
    std::vector<std::wstring> names;
    size_t start = 0;
    // An empty path yields no names rather than one empty name; "a\\\\b" yields "a", "", "b", and
    // the caller drops the empty one.
    while (!path.empty()) {
        const size_t slash = path.find(L'\\', start);
        names.push_back(
            path.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start));
        if (slash == std::wstring::npos) break;
        start = slash + 1;
    }
    return names;
}

bool Uses32BitView(REGSAM desired) {
    // KEY_WOW64_32KEY wins when both view flags are given.
    if ((desired & KEY_WOW64_32KEY) != 0) return true;
    if ((desired & KEY_WOW64_64KEY) != 0) return false;
    return kProcessIs32Bit;
}

}  // namespace

LONG ResolveKey(HKEY key, LPCWSTR subKey, REGSAM desired, KeyPath& out) {
    if (IsRoot(key)) {
        out.root = key;
        out.path.clear();
        // The predefined roots are not in the handle table and allow everything.
        out.access = KEY_ALL_ACCESS;
    } else {
        const auto open = LookupHandleAs<OpenKey>(key);
        if (!open) return ERROR_INVALID_HANDLE;
        out.root = open->root;
        out.path = open->path;
        out.access = open->access;
    }
    const std::wstring sub = subKey != nullptr ? subKey : L"";
    // A leading separator makes no name; doubled and trailing ones are passed over.
    if (!sub.empty() && sub[0] == L'\\') return ERROR_BAD_PATHNAME;
    std::vector<std::wstring> names;
    // For example, a handle path "Software" with subkey "Run\\" splits into "Software", "Run", "",
    // and the trailing empty name is dropped.
    for (const std::wstring& name : Split(out.path.empty() ? sub : out.path + L"\\" + sub)) {
        if (!name.empty()) names.push_back(name);
    }
    if (out.root == HKEY_LOCAL_MACHINE && Uses32BitView(desired) && !names.empty() &&
        SameName(names[0], L"SOFTWARE") &&
        (names.size() < 2 || !SameName(names[1], L"Wow6432Node"))) {
        // "SOFTWARE\\Foo" becomes "SOFTWARE\\Wow6432Node\\Foo". A path that already names
        // Wow6432Node second is left alone, so reopening such a path does not add the level twice.
        names.insert(names.begin() + 1, L"Wow6432Node");
    }
    out.path.clear();
    for (const std::wstring& name : names) out.path += (out.path.empty() ? L"" : L"\\") + name;
    return Hive::IsStorablePath(out.path) ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
}

}  // namespace port
