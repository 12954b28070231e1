#include "app/brand_browser.h"

#include "app/os_query.h"
#include "base/platform.h"
#include "base/scoped_handle.h"

namespace {

// Room for 129 characters and the terminator: a longer folder is not a path the
// browser's installer writes, so it counts as no browser.
constexpr DWORD kPathChars = 130;

}  // namespace

std::wstring FindBrandBrowser(const std::wstring& fileName) {
    const bool is64 = GetOsBits() == 64;
    const wchar_t* keyName =
        is64 ? L"SOFTWARE\\Wow6432Node\\VelmoraExplorer" : L"SOFTWARE\\VelmoraExplorer";
    const REGSAM access = KEY_READ | (is64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY);
    ScopedKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyName, 0, access, key.receive()) != ERROR_SUCCESS) {
        return std::wstring();
    }
    wchar_t value[kPathChars] = {};
    DWORD type = 0;
    DWORD size = sizeof(value);
    if (RegQueryValueExW(key.get(), L"Path", nullptr, &type, reinterpret_cast<BYTE*>(value),
                         &size) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return std::wstring();
    }
    // A value stored without its terminator comes back unterminated: bound it by
    // the size read.
    std::wstring folder(value, size / sizeof(wchar_t));
    folder.resize(folder.find(L'\0') == std::wstring::npos ? folder.size() : folder.find(L'\0'));
    if (folder.empty() || folder.size() >= kPathChars) return std::wstring();
    return folder + fileName;
}

void ShellOpen(const std::wstring& program, const std::wstring& parameters) {
    ShellExecuteW(nullptr, nullptr, program.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL);
}
