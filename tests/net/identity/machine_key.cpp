/*
 * Lets a test create registry keys under HKEY_LOCAL_MACHINE, write values into them and remove
 * only what it added. On non-Windows builds UseOwnRegistryStore first points XDG_CONFIG_HOME at a
 * temporary folder made once per process, so each test process writes to a store of its own. The
 * MachineKey constructor probes every prefix of the path before it creates the key, and records
 * each prefix that could not be opened. The destructor walks that record backwards and deletes
 * those keys. SetText and SetNumber size their data and pass it to SetBytes, which writes to the
 * key the constructor opened.
 */
#include "tests/net/identity/machine_key.h"

#include <cstdlib>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

void UseOwnRegistryStore() {
#ifndef _WIN32
    // The lambda runs once because the variable is static, so every later SetUp in the process
    // reuses the same folder. If mkdtemp fails, "/nonexistent" is used instead.
    static const std::string folder = [] {
        char pattern[] = "/tmp/identity-registry-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/nonexistent");
    }();
    // The final 1 overwrites any XDG_CONFIG_HOME the environment already had.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
#endif
}

MachineKey::MachineKey(const std::wstring& path, REGSAM view) : m_view(view) {
    // Remember which parts are new, so that removal leaves the rest as it was.
    std::wstring prefix;
    std::size_t start = 0;
    // For "A\\B\\C" the prefixes "A", "A\\B" and "A\\B\\C" are probed in that order, so m_created
    // runs from shallow to deep. The last prefix is the whole path, and npos ends the loop there.
    while (start <= path.size()) {
        const std::size_t slash = path.find(L'\\', start);
        prefix = path.substr(0, slash);
        HKEY probe = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, prefix.c_str(), 0, KEY_READ | m_view, &probe) ==
            ERROR_SUCCESS) {
            RegCloseKey(probe);
        } else {
            m_created.push_back(prefix);
        }
        if (slash == std::wstring::npos) break;
        start = slash + 1;
    }
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | m_view,
                        nullptr, &m_key, nullptr) != ERROR_SUCCESS) {
        // A null key makes created() report false.
        m_key = nullptr;
    }
}

MachineKey::~MachineKey() {
    if (m_key) RegCloseKey(m_key);
    // The loop walks backwards so the deepest key goes first; RegDeleteKeyW does not remove a key
    // that still has subkeys, and a parent deleted first would stay.
    for (auto it = m_created.rbegin(); it != m_created.rend(); ++it) {
        HKEY parent = nullptr;
        const std::size_t slash = it->rfind(L'\\');
        // A top-level key has no backslash, so its parent path is empty, and opening an empty
        // subkey gives a handle to HKEY_LOCAL_MACHINE itself.
        const std::wstring parentPath = slash == std::wstring::npos ? L"" : it->substr(0, slash);
        const std::wstring name = slash == std::wstring::npos ? *it : it->substr(slash + 1);
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, parentPath.c_str(), 0, KEY_ALL_ACCESS | m_view,
                          &parent) == ERROR_SUCCESS) {
            RegDeleteKeyW(parent, name.c_str());
            RegCloseKey(parent);
        }
    }
}

void MachineKey::SetBytes(const wchar_t* name, DWORD type, const void* data, DWORD size) {
    RegSetValueExW(m_key, name, 0, type, static_cast<const BYTE*>(data), size);
}

void MachineKey::SetText(const wchar_t* name, const std::wstring& text) {
    // The size counts the terminator. "ROOT\\FAKE" has 9 characters, so 20 bytes are written.
    SetBytes(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void MachineKey::SetNumber(const wchar_t* name, DWORD number) {
    SetBytes(name, REG_DWORD, &number, sizeof(number));
}
