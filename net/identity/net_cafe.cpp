#include "net/identity/net_cafe.h"

#include "base/platform.h"
#include "base/scoped_handle.h"
#include "net/identity/cafe_probes.h"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

bool RegistryKeyExists(const wchar_t* key) {
    // The products are 32-bit programs: their keys live where 32-bit programs see them.
    ScopedKey opened;
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY,
                         opened.receive()) == ERROR_SUCCESS;
}

namespace {

// The executable file names of the running processes, from one snapshot; empty
// when no snapshot can be taken.
std::vector<std::wstring> RunningProgramNames() {
    std::vector<std::wstring> names;
    const ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return names;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
        names.emplace_back(entry.szExeFile, wcsnlen(entry.szExeFile, MAX_PATH));
    }
    return names;
}

bool Contains(const std::vector<std::wstring>& names, const wchar_t* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool IsProcessRunning(const wchar_t* name) {
    return Contains(RunningProgramNames(), name);
}

bool IsNetCafe() {
    // One snapshot serves every process probe: taking it is what costs, and the
    // user-interface thread waits for the answer.
    std::optional<std::vector<std::wstring>> running;
    for (const CafeProbe& probe : kCafeProbes) {
        if (probe.kind == CafeTraceKind::RegistryKey) {
            if (RegistryKeyExists(probe.trace)) return true;
            continue;
        }
        if (!running) running = RunningProgramNames();
        if (Contains(*running, probe.trace)) return true;
    }
    return false;
}
