// Rules Windows documents that Wine does not keep, so the shared tests cannot
// hold both to them: the Linux build follows the documentation.
#include "base/platform.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentedRules, Utf8TakesNoDefaultCharacterAndNoCompositionFlags) {
    WCHAR wide[8];
    char narrow[8];
    BOOL used = FALSE;
    const struct {
        const char* what;
        int result;
    } cases[] = {
        {"a default character", WideCharToMultiByte(CP_UTF8, 0, L"a", 1, narrow, 8, "?", nullptr)},
        {"the default flag", WideCharToMultiByte(CP_UTF8, 0, L"a", 1, narrow, 8, nullptr, &used)},
        {"a composition flag", MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, wide, 8)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, 0) << c.what;
    SetLastError(0);
    WideCharToMultiByte(CP_UTF8, 0, L"a", 1, narrow, 8, "?", nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    SetLastError(0);
    MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, wide, 8);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
}

// The data come back exactly as stored (Wine adds a terminator it was not given).
TEST(DocumentedRules, AStringStoredWithoutTerminatorComesBackWithoutOne) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\TovraHavlenTests\\Bare", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, L"Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"abc"),
                             3 * sizeof(WCHAR)),
              ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"Bare", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 3 * sizeof(WCHAR));
    WCHAR text[4] = {L'#', L'#', L'#', L'#'};
    size = sizeof text;
    EXPECT_EQ(
        RegQueryValueExW(key, L"Bare", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(size, 3 * sizeof(WCHAR));
    EXPECT_EQ(std::wstring(text, 4), L"abc#");
    RegCloseKey(key);
}

}  // namespace
