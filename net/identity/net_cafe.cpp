#include "net/identity/net_cafe.h"

#include "app/platform.h"
#include "app/scoped_handle.h"
#include "net/identity/cafe_probes.h"

#include <cwchar>
#include <string_view>

bool RegistryKeyExists(const wchar_t* key) {
    // The products are 32-bit programs: their keys live where 32-bit programs see them.
    ScopedKey opened;
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY,
                         opened.receive()) == ERROR_SUCCESS;
}

bool IsProcessRunning(const wchar_t* name) {
    const ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return false;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
        const std::wstring_view exe(entry.szExeFile, wcsnlen(entry.szExeFile, MAX_PATH));
        if (exe == name) return true;
    }
    return false;
}

bool IsNetCafe() {
    for (const CafeProbe& probe : kCafeProbes) {
        const bool found = probe.kind == CafeTraceKind::RegistryKey ? RegistryKeyExists(probe.trace)
                                                                    : IsProcessRunning(probe.trace);
        if (found) return true;
    }
    return false;
}
