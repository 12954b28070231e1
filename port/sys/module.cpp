#include <port/errors.h>
#include <port/process.h>

#include "sys/path_map.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cwchar>

namespace {
// The one module of the process; any non-null value serves as its handle.
int g_moduleAnchor;
}  // namespace

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
    if (moduleName != nullptr) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(&g_moduleAnchor);
}

DWORD GetModuleFileNameW(HMODULE, LPWSTR fileName, DWORD size) {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0 || size == 0) return 0;
    const std::wstring windows = port::WindowsPathFromUnix(std::string(path, static_cast<size_t>(n)));
    // Windows truncates to the buffer, terminates it and reports the buffer size.
    const size_t copied = std::min<size_t>(windows.size(), size - 1);
    std::wmemcpy(fileName, windows.data(), copied);
    fileName[copied] = L'\0';
    if (copied < windows.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    return static_cast<DWORD>(copied);
}
