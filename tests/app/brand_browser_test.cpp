/*
 * Tests FindBrandBrowser against a real registry key under HKEY_LOCAL_MACHINE, written in the view
 * that matches the OS bits; the fixture deletes the key before and after each test so no value
 * leaks between tests.
 */
#include "app/brand_browser.h"
#include "app/os_query.h"
#include "base/platform.h"
#include "base/scoped_handle.h"

#include <gtest/gtest.h>

namespace {

// The brand browser's key in the hive the client reads, made and removed by the test.
class BrandBrowserKey : public ::testing::Test {
protected:
    void SetUp() override { Remove(); }
    void TearDown() override { Remove(); }

    // On a 64-bit OS the key is named through the 64-bit view under Wow6432Node, the place 32-bit
    // programs see through redirection.
    static const wchar_t* Name() {
        return GetOsBits() == 64 ? L"SOFTWARE\\Wow6432Node\\VelmoraExplorer"
                                 : L"SOFTWARE\\VelmoraExplorer";
    }
    static REGSAM View() { return GetOsBits() == 64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY; }

    // The result is ignored, so a missing key is fine.
    static void Remove() { RegDeleteKeyExW(HKEY_LOCAL_MACHINE, Name(), View(), 0); }

    // Stores `bytes` bytes of `data` as "Path" with the given type.
    static void SetPath(DWORD type, const void* data, DWORD bytes) {
        ScopedKey key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, Name(), 0, nullptr, 0, KEY_WRITE | View(),
                                  nullptr, key.receive(), nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(
            RegSetValueExW(key.get(), L"Path", 0, type, static_cast<const BYTE*>(data), bytes),
            ERROR_SUCCESS);
    }

    // With terminated false the trailing null is not stored, to check that an unterminated value
    // still reads.
    static void SetPathText(const std::wstring& text, bool terminated) {
        const size_t chars = text.size() + (terminated ? 1 : 0);
        SetPath(REG_SZ, text.c_str(), static_cast<DWORD>(chars * sizeof(wchar_t)));
    }
};

}  // namespace

TEST_F(BrandBrowserKey, NoKeyMeansNoBrowser) {
    // The suffix passed is appended to the Path value when one is found.
    EXPECT_EQ(FindBrandBrowser(L"\\VelmoraExplorer.exe"), L"");
}

TEST_F(BrandBrowserKey, ThePathValueGivesTheExecutable) {
    // Folder129 is 129 characters long and folder130 is 130; the first still yields the executable
    // and the second yields "", with or without the terminator.
    const std::wstring folder129 = L"C:\\" + std::wstring(126, L'b');
    const std::wstring folder130 = L"C:\\" + std::wstring(127, L'b');
    const struct {
        std::wstring value;
        bool terminated;
        std::wstring expected;
    } cases[] = {
        {L"C:\\Program Files\\VelmoraExplorer", true,
         L"C:\\Program Files\\VelmoraExplorer\\VelmoraExplorer.exe"},
        {L"C:\\浏览器", true, L"C:\\浏览器\\VelmoraExplorer.exe"},
        {folder129, true, folder129 + L"\\VelmoraExplorer.exe"},
        {folder129, false, folder129 + L"\\VelmoraExplorer.exe"},
        {folder130, true, L""},
        {folder130, false, L""},
        {L"", true, L""},
    };
    // Each case overwrites the same value in place.
    for (const auto& c : cases) {
        SetPathText(c.value, c.terminated);
        EXPECT_EQ(FindBrandBrowser(L"\\VelmoraExplorer.exe"), c.expected) << c.value.size();
    }
}

TEST_F(BrandBrowserKey, APathThatIsNotTextMeansNoBrowser) {
    const DWORD number = 42;
    SetPath(REG_DWORD, &number, sizeof(number));
    EXPECT_EQ(FindBrandBrowser(L"\\VelmoraExplorer.exe"), L"");
}
