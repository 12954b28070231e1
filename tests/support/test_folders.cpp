#include "tests/support/test_folders.h"

#include "app/data_folder.h"
#include "base/ensure_directory.h"
#include "base/platform.h"
#include "base/scoped_handle.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "base/temp_folder.h"

#include <vector>

#ifndef _WIN32
#include <cstdlib>
#include <string>

namespace {

// On Linux the data folder, the registry, the browser cache and the temp folder
// follow the XDG and TMPDIR variables: point them at a private folder before
// anything asks.
const bool g_bPrivateHome = [] {
    char pattern[] = "/tmp/th-app-tests-XXXXXX";
    const char* root = mkdtemp(pattern);
    if (!root) return false;
    const std::string base(root);
    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (base + "/cache").c_str(), 1);
    setenv("TMPDIR", base.c_str(), 1);
    return true;
}();

}  // namespace
#endif

std::wstring MakeTestFolder(const std::wstring& name) {
    const std::wstring folder = GetTempFolder() + L"th-app-" + name + L"\\";
    EnsureDirectory(folder.c_str());
    return folder;
}

void RemoveSettingsFile() {
    const std::wstring path = GetSettingsPath();
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
}

void UseUnreachableHosts() {
    for (const wchar_t* key :
         {L"Portal", L"Login", L"GameServer", L"WeChat", L"Download", L"Stat", L"UnionStat"}) {
        IniWriteString(SECTION_HOSTS, key, L"127.0.0.1:1");
    }
}

std::string ReadFileBytes(const std::wstring& path) {
    // Sharing delete too: a file just renamed into place by another process may still
    // be open there for the rename, and Wine refuses readers that exclude it.
    const ScopedHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return std::string();
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    return bytes;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    const ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return;
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}
