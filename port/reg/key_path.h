// Which stored key a (key handle, subkey name, access) triple names. Opened keys
// are kernel objects in the handle table; the two predefined roots are not.
//
// 64-bit Windows keeps a second copy of HKLM\SOFTWARE for 32-bit programs under
// HKLM\SOFTWARE\Wow6432Node: a 32-bit process lands there unless it asks for
// KEY_WOW64_64KEY, a 64-bit process only when it asks for KEY_WOW64_32KEY. This
// process is never 32-bit, but the rule is kept whole.
#pragma once

#include <port/registry.h>

#include "sys/handle_table.h"

#include <string>

namespace port {

constexpr bool kProcessIs32Bit = sizeof(void*) == 4;

class OpenKey : public KernelObject {
public:
    OpenKey(HKEY root, std::wstring path, REGSAM access)
        : root(root), path(std::move(path)), access(access) {}
    const HKEY root;
    const std::wstring path;
    const REGSAM access;
};

struct KeyPath {
    HKEY root = nullptr;
    std::wstring path;
    REGSAM access = 0;  // what the key handle given allows
};

// ERROR_SUCCESS, or why the names do not make a path.
LONG ResolveKey(HKEY key, LPCWSTR subKey, REGSAM desired, KeyPath& out);

}  // namespace port
