/*
 * Registers the running program's file name under the current user's browser-emulation key, so the
 * WebBrowser control renders with kLatestDocumentMode.
 */
#include "forms/browser/document_mode_win.h"

#include "base/platform.h"
#include "base/scoped_handle.h"

namespace {

constexpr wchar_t kEmulationKey[] =
    L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

}  // namespace

bool SetLatestDocumentMode(const std::wstring& exeName) {
    if (exeName.empty()) return false;
    ScopedKey key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kEmulationKey, 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key.receive(),
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    DWORD mode = 0;
    DWORD type = 0;
    DWORD size = sizeof(mode);
    // An existing value counts only as a four-byte REG_DWORD equal to kLatestDocumentMode; any
    // other type, size or number is overwritten.
    if (RegQueryValueExW(key.get(), exeName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&mode),
                         &size) == ERROR_SUCCESS &&
        type == REG_DWORD && size == sizeof(mode) && mode == kLatestDocumentMode) {
        return true;
    }
    mode = kLatestDocumentMode;
    return RegSetValueExW(key.get(), exeName.c_str(), 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&mode), sizeof(mode)) == ERROR_SUCCESS;
}

std::wstring ProgramFileName() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // Zero means the call failed and MAX_PATH means the path was cut off; both give an empty name,
    // which SetLatestDocumentMode refuses.
    if (length == 0 || length >= MAX_PATH) return std::wstring();
    const std::wstring full(path, length);
    // Either separator ends the folder part, e.g. C:\Games\client.exe gives client.exe.
    const std::size_t slash = full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
}
