#include <port/errors.h>
#include <port/files.h>
#include <port/shell.h>

#include "sys/folder_chain.h"
#include "sys/path_map.h"

#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

// The user's data folder by the XDG rules: $XDG_DATA_HOME when it is an absolute
// path, else $HOME/.local/share; empty when neither is known.
std::string DataHome() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return data;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share";
    return std::string();
}

}  // namespace

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
    if (path == nullptr) return E_INVALIDARG;
    if ((folder & ~CSIDL_FLAG_CREATE) != CSIDL_APPDATA) return E_INVALIDARG;
    const std::string home = DataHome();
    if (home.empty()) return E_FAIL;
    // Without the create flag the folder may not exist yet; its path is still its path.
    if ((folder & CSIDL_FLAG_CREATE) != 0 && !port::MakeFolderChain(home, 0700)) return E_FAIL;
    std::wstring windows = port::WindowsPathFromUnix(home);
    while (windows.size() > 3 && windows.back() == L'\\') windows.pop_back();
    if (windows.size() >= MAX_PATH) return E_FAIL;
    std::wmemcpy(path, windows.c_str(), windows.size() + 1);
    return S_OK;
}

BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int folder, BOOL create) {
    const int flags = create ? CSIDL_FLAG_CREATE : 0;
    return SUCCEEDED(SHGetFolderPathW(owner, folder | flags, nullptr, SHGFP_TYPE_CURRENT, path))
               ? TRUE
               : FALSE;
}
