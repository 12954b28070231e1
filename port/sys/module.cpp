#include <port/errors.h>
#include <port/process.h>
#include <port/sysinfo.h>

#include "sys/path_map.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwctype>
#include <cwchar>

namespace {
// The process's own module and the system module the client looks calls up in;
// any distinct non-null values serve as their handles.
int g_moduleAnchor;
int g_kernelAnchor;

HMODULE Handle(int& anchor) {
    return reinterpret_cast<HMODULE>(&anchor);
}

bool SameNameIgnoringCase(const std::wstring& a, const wchar_t* b) {
    const size_t length = std::wcslen(b);
    if (a.size() != length) return false;
    for (size_t i = 0; i < length; ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    }
    return true;
}

bool IsKernelName(LPCWSTR name) {
    return SameNameIgnoringCase(name, L"kernel32") || SameNameIgnoringCase(name, L"kernel32.dll");
}

struct Export {
    const char* name;
    FARPROC address;
};

// Through void (*)(), the one function type every other converts to and from.
template <typename Function>
FARPROC Exported(Function* function) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

// The calls the client looks up at run time, because older systems lack them.
const Export kKernelExports[] = {
    {"GetNativeSystemInfo", Exported(&GetNativeSystemInfo)},
    {"GetSystemInfo", Exported(&GetSystemInfo)},
};

}  // namespace

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
    if (moduleName == nullptr) return Handle(g_moduleAnchor);
    if (IsKernelName(moduleName)) return Handle(g_kernelAnchor);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    if (module == Handle(g_kernelAnchor) && procName != nullptr && !IS_INTRESOURCE(procName)) {
        for (const Export& entry : kKernelExports) {
            if (std::strcmp(entry.name, procName) == 0) return entry.address;
        }
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

DWORD GetModuleFileNameW(HMODULE, LPWSTR fileName, DWORD size) {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0 || size == 0) return 0;
    const std::wstring windows =
        port::WindowsPathFromUnix(std::string(path, static_cast<size_t>(n)));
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
