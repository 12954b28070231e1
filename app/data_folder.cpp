/*
 * Builds every client file path from one cached per-user data folder under the shell's
 * application-data folder. The local helpers turn an unknown folder into an empty path instead of
 * a name relative to the current folder.
 */
#include "app/data_folder.h"

#include "base/ensure_directory.h"
#include "base/path_text.h"
#include "base/platform.h"

#include <mutex>

namespace {

// Empty when the data folder is unknown, so that every path built on it is too.
std::wstring InDataFolder(const std::wstring& name) {
    const std::wstring folder = GetDataFolder();
    return folder.empty() ? folder : folder + name;
}

std::wstring InUpgradeFolder(const std::wstring& name) {
    const std::wstring folder = GetUpgradeFolder();
    return folder.empty() ? folder : folder + name;
}

}  // namespace

std::wstring GetDataFolder() {
    static std::mutex lock;
    static std::wstring cache;
    const std::lock_guard<std::mutex> guard(lock);
    // A non-empty cache is final; an empty one means the last lookup failed, so the shell is asked
    // again.
    if (!cache.empty()) return cache;
    wchar_t appData[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData)) ||
        appData[0] == L'\0') {
        // Returning the still-empty cache keeps it empty, so no failure is remembered.
        return cache;
    }
    // For example, an appData of "C:\Users\a\AppData\Roaming" gives
    // "C:\Users\a\AppData\Roaming\Velmora游戏\mrvl\".
    cache = AddBackslash(appData) + L"Velmora游戏\\" + L"mrvl" + L"\\";
    EnsureDirectory(cache.c_str());
    return cache;
}

std::wstring GetSettingsPath() {
    return InDataFolder(L"Havlen.ini");
}

std::wstring GetUpgradeFolder() {
    const std::wstring folder = InDataFolder(L"Upgrade\\");
    // Created on each call, so the upgrade paths built on it always name an existing folder at the
    // time of asking.
    if (!folder.empty()) EnsureDirectory(folder.c_str());
    return folder;
}

std::wstring GetLastUpgradeIniPath() {
    return InUpgradeFolder(L"LastUpgrade.ini");
}

std::wstring GetUpgraderPath() {
    return InUpgradeFolder(L"TovraHavlenUpgrade.exe");
}
