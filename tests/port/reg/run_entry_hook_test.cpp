// The per-user Run key tells its observer (the future autostart mirror) of every
// value written or deleted there, and of nothing else.
#include "base/platform.h"

#include "reg/run_entry_observer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Filled by Record in the order the observer is called, and cleared at the start of the test, so
// only the calls made during this test are compared.
std::vector<std::wstring> g_heard;

// A non-null value means a write and a null one a deletion; only the value name and that kind are
// kept, so the result can be compared as plain strings.
void Record(const std::wstring& name, const port::RegistryValue* value) {
    g_heard.push_back(name + (value != nullptr ? L" set" : L" deleted"));
}

TEST(RunEntryHook, HearsWritesAndDeletesOfTheRunKeyOnly) {
    g_heard.clear();
    port::SetRunEntryObserver(Record);
    const std::wstring command = L"\"Z:\\opt\\tovrahavlen\" /autorun";
    const auto* data = reinterpret_cast<const BYTE*>(command.c_str());
    // The size counts the terminating character: a command of n characters is stored as (n + 1) *
    // sizeof(WCHAR) bytes.
    const auto size = static_cast<DWORD>((command.size() + 1) * sizeof(WCHAR));
    // All four keys get the same write and deletes, but the expected list has one pair, so RunOnce
    // and both machine-wide keys must stay silent.
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        for (const wchar_t* path : {L"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                                    L"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce"}) {
            HKEY key = nullptr;
            ASSERT_EQ(
                RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                ERROR_SUCCESS);
            EXPECT_EQ(RegSetValueExW(key, L"Morvale", 0, REG_SZ, data, size), ERROR_SUCCESS);
            EXPECT_EQ(RegDeleteValueW(key, L"Morvale"), ERROR_SUCCESS);
            // This second delete fails with ERROR_FILE_NOT_FOUND and must not be heard, or a
            // second "Morvale deleted" would appear.
            EXPECT_EQ(RegDeleteValueW(key, L"Morvale"), ERROR_FILE_NOT_FOUND);
            RegCloseKey(key);
        }
    }
    // The observer is removed before comparing, so later registry writes in the process do not add
    // to g_heard.
    port::SetRunEntryObserver(nullptr);
    EXPECT_EQ(g_heard, (std::vector<std::wstring>{L"Morvale set", L"Morvale deleted"}));
}

}  // namespace
