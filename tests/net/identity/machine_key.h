// A key under HKEY_LOCAL_MACHINE that a test creates and removes again, with its
// values. On Linux it lives in a registry store of the test's own; on Windows in
// the real registry (the wine prefix of the build).
#pragma once

#include "base/platform.h"

#include <string>
#include <vector>

// Points the Linux registry at an empty store of this process; nothing on Windows.
void UseOwnRegistryStore();

class MachineKey {
public:
    // `view` is 0 or KEY_WOW64_32KEY. Creates the missing keys on the way; the
    // destructor deletes the ones it created, deepest first.
    explicit MachineKey(const std::wstring& path, REGSAM view = 0);
    MachineKey(const MachineKey&) = delete;
    MachineKey& operator=(const MachineKey&) = delete;
    ~MachineKey();

    bool created() const { return m_key != nullptr; }
    void SetText(const wchar_t* name, const std::wstring& text);
    // Data exactly as given: a text without its terminator stays without one.
    void SetBytes(const wchar_t* name, DWORD type, const void* data, DWORD size);
    void SetNumber(const wchar_t* name, DWORD number);

private:
    REGSAM m_view;
    HKEY m_key = nullptr;
    std::vector<std::wstring> m_created;
};
