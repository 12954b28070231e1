// The registry: keys, string and number values, and the 32-bit view of
// HKLM\SOFTWARE. Every test works below a key of its own and removes it.
#include "base/platform.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A key of the test's own under `root`, removed (with the subkeys it names) at the end.
class TestKey {
public:
    TestKey(HKEY root, std::wstring path) : root_(root), path_(std::move(path)) {}
    // Keys are deleted newest first, so a subkey goes before its parent, because a key that still
    // has subkeys is not deleted. Return codes are ignored: a path recorded twice, or one the test
    // already deleted, just fails quietly. The shared parent Software\TovraHavlenTests is never
    // recorded, so it stays.
    ~TestKey() {
        for (auto it = created_.rbegin(); it != created_.rend(); ++it)
            RegDeleteKeyW(root_, it->c_str());
    }
    TestKey(const TestKey&) = delete;
    TestKey& operator=(const TestKey&) = delete;

    // Creates path\sub (or the key itself) and returns a handle with all access.
    HKEY Create(const std::wstring& sub = L"", DWORD* disposition = nullptr) {
        const std::wstring full = sub.empty() ? path_ : path_ + L"\\" + sub;
        HKEY key = nullptr;
        // EXPECT_EQ is used because gtest's ASSERT macros cannot be used in a function that
        // returns a value. On failure the returned handle stays nullptr.
        EXPECT_EQ(RegCreateKeyExW(root_, full.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &key, disposition),
                  ERROR_SUCCESS)
            << full;
        // The path is recorded even when creation failed, and the caller must close the returned
        // handle itself.
        created_.push_back(full);
        return key;
    }
    const std::wstring& path() const { return path_; }

private:
    HKEY root_;
    std::wstring path_;
    // Full paths under root_, in the order they were created.
    std::vector<std::wstring> created_;
};

std::wstring TestPath() {
    return L"Software\\TovraHavlenTests\\" + UniqueName();
}

LONG SetString(HKEY key, const wchar_t* name, const std::wstring& text, bool terminated = true) {
    // The size is counted in bytes: "abc" takes 8 bytes with its terminator and 6 without.
    const auto bytes = static_cast<DWORD>((text.size() + (terminated ? 1 : 0)) * sizeof(WCHAR));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
}

TEST(Registry, CreatesOpensAndClosesKeys) {
    TestKey test(HKEY_CURRENT_USER, TestPath());
    DWORD disposition = 0;
    HKEY key = test.Create(L"", &disposition);
    // The first call creates the key. The second call with the same path only opens it, which also
    // records the path twice in the TestKey.
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    key = test.Create(L"", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    RegCloseKey(key);

    // Names match without case; a missing key does not open.
    HKEY opened = nullptr;
    std::wstring upper = test.path();
    // Opening the upper-cased path shows that key names match without regard to case.
    for (wchar_t& c : upper) c = static_cast<wchar_t>(towupper(c));
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, upper.c_str(), 0, KEY_READ, &opened), ERROR_SUCCESS);
    RegCloseKey(opened);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (test.path() + L"\\Missing").c_str(), 0, KEY_READ,
                            &opened),
              ERROR_FILE_NOT_FOUND);
}

TEST(Registry, StringsAndNumbersRoundTrip) {
    TestKey test(HKEY_CURRENT_USER, TestPath());
    HKEY key = test.Create();
    ASSERT_EQ(SetString(key, L"Path", L"C:\\Program Files\\游戏"), ERROR_SUCCESS);
    const DWORD number = 0x12345678;
    ASSERT_EQ(
        RegSetValueExW(key, L"Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
        ERROR_SUCCESS);

    DWORD type = 0;
    DWORD size = 0;
    // With no data buffer the call reports only the type and the size needed. The lower-case name
    // shows that value names also match without regard to case.
    EXPECT_EQ(RegQueryValueExW(key, L"path", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // The text has 19 UTF-16 units, each of 游 and 戏 being one, plus the terminator, so the size is
    // 20 * 2 = 40 bytes.
    EXPECT_EQ(size, (std::wstring(L"C:\\Program Files\\游戏").size() + 1) * sizeof(WCHAR));
    WCHAR text[64];
    size = sizeof text;
    EXPECT_EQ(RegQueryValueExW(key, L"Path", nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(text), L"C:\\Program Files\\游戏");

    // Too small a buffer: ERROR_MORE_DATA and the size needed.
    size = 4;
    EXPECT_EQ(RegQueryValueExW(key, L"Path", nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
              ERROR_MORE_DATA);
    // After ERROR_MORE_DATA the size holds the full 40 bytes needed, not the 4 that were offered.
    EXPECT_EQ(size, (std::wstring(L"C:\\Program Files\\游戏").size() + 1) * sizeof(WCHAR));

    DWORD read = 0;
    size = sizeof read;
    EXPECT_EQ(
        RegQueryValueExW(key, L"COUNT", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(read, number);
    EXPECT_EQ(RegQueryValueExW(key, L"Missing", nullptr, &type, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST(Registry, SeparatorsInKeyNames) {
    TestKey test(HKEY_CURRENT_USER, TestPath());
    RegCloseKey(test.Create());
    std::wstring doubled = test.path();
    // The first separator, after "Software", is doubled, which gives an empty name between the two
    // backslashes.
    doubled.replace(doubled.find(L'\\'), 1, L"\\\\");
    const struct {
        std::wstring path;
        LONG expected;
    } cases[] = {
        {L"\\" + test.path(), ERROR_BAD_PATHNAME},  // such a key is never found
        {test.path() + L"\\", ERROR_SUCCESS},
        {doubled, ERROR_SUCCESS},
    };
    for (const auto& c : cases) {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, c.path.c_str(), 0, KEY_READ, &key), c.expected)
            << c.path;
        if (key != nullptr) RegCloseKey(key);
    }
}

// Names with line breaks or a leading quote, and string data that is no text,
// are kept exactly like any other.
TEST(Registry, UnusualNamesAndDataComeBackExactly) {
    TestKey test(HKEY_CURRENT_USER, TestPath());
    RegCloseKey(test.Create());
    const std::wstring subs[] = {L"line\nbreak", L"\"quoted\"", L"[bracket]", L"end\r"};
    const BYTE notText[] = {0xFF, 0xFF, 0xFF, 0x40, 0x00, 0xD8, 0x00, 0x00};
    for (const std::wstring& sub : subs) {
        HKEY created = test.Create(sub);
        ASSERT_EQ(RegSetValueExW(created, L"v\n\"", 0, REG_SZ, notText, sizeof notText),
                  ERROR_SUCCESS);
        RegCloseKey(created);
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (test.path() + L"\\" + sub).c_str(), 0, KEY_READ,
                                &key),
                  ERROR_SUCCESS)
            << "sub-key " << sub.size();
        BYTE back[16] = {};
        DWORD type = 0;
        DWORD size = sizeof back;
        EXPECT_EQ(RegQueryValueExW(key, L"v\n\"", nullptr, &type, back, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        // The size may be larger than the stored data, so only the first sizeof notText bytes are
        // compared.
        ASSERT_GE(size, sizeof notText);
        EXPECT_EQ(std::memcmp(back, notText, sizeof notText), 0);
        RegCloseKey(key);
    }
}

// What may come back is the text and at most one terminator: readers must bound it.
TEST(Registry, AStringStoredWithoutTerminatorComesBackBounded) {
    TestKey test(HKEY_CURRENT_USER, TestPath());
    HKEY key = test.Create();
    // Six bytes are stored, with no terminator.
    ASSERT_EQ(SetString(key, L"Bare", L"abc", false), ERROR_SUCCESS);
    WCHAR text[8];
    for (WCHAR& c : text) c = L'#';
    DWORD size = sizeof text;
    EXPECT_EQ(
        RegQueryValueExW(key, L"Bare", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size),
        ERROR_SUCCESS);
    EXPECT_GE(size, 3 * sizeof(WCHAR));
    // The size is 6 bytes, or 8 if a terminator is added.
    EXPECT_LE(size, 4 * sizeof(WCHAR));
    EXPECT_EQ(std::wstring(text, 3), L"abc");
    // A terminator may fill text[3] at most, so text[4] must still be '#'; a reader that relies on
    // a terminator would run past the data.
    EXPECT_EQ(text[4], L'#');
    RegCloseKey(key);
}

TEST(Registry, DeletesValuesAndEmptyKeys) {
    TestKey test(HKEY_CURRENT_USER, TestPath());
    HKEY key = test.Create();
    HKEY child = test.Create(L"Child");
    RegCloseKey(child);
    ASSERT_EQ(SetString(key, L"Morvale", L"\"C:\\x.exe\" /autorun"), ERROR_SUCCESS);
    // The value is deleted under its lower-case name, and deleting it a second time reports
    // ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(RegDeleteValueW(key, L"morvale"), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"Morvale", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueW(key, L"Morvale"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);

    // A key with a subkey stays.
    EXPECT_NE(RegDeleteKeyW(HKEY_CURRENT_USER, test.path().c_str()), ERROR_SUCCESS);
    // The child must go first; after that the parent, now empty, can be deleted.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, (test.path() + L"\\Child").c_str()), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, test.path().c_str()), ERROR_SUCCESS);
    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, test.path().c_str(), 0, KEY_READ, &gone),
              ERROR_FILE_NOT_FOUND);
}

TEST(Registry, AKeyOpenedForReadingCannotWrite) {
    TestKey test(HKEY_CURRENT_USER, TestPath());
    RegCloseKey(test.Create());
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, test.path().c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    // A handle opened with KEY_READ is refused writes.
    EXPECT_EQ(SetString(key, L"Path", L"x"), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, test.path().c_str(), 0, KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(SetString(key, L"Path", L"x"), ERROR_SUCCESS);
    DWORD size = 0;
    // KEY_SET_VALUE allows writing but not reading back, so the rights of a handle are checked for
    // each kind of call.
    EXPECT_EQ(RegQueryValueExW(key, L"Path", nullptr, nullptr, nullptr, &size),
              ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

// HKLM\SOFTWARE as a 32-bit program sees it is HKLM\SOFTWARE\Wow6432Node; this
// (64-bit) process gets there only with KEY_WOW64_32KEY.
TEST(Registry, The32BitViewOfSoftwareIsWow6432Node) {
    const std::wstring name = L"TovraHavlenTest" + UniqueName();
    // The key is created straight under Wow6432Node, as its full path in the 64-bit view.
    TestKey test(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Wow6432Node\\" + name);
    HKEY key = test.Create();
    ASSERT_EQ(SetString(key, L"Path", L"C:\\Velmora"), ERROR_SUCCESS);
    RegCloseKey(key);

    const struct {
        std::wstring path;
        REGSAM view;
        LONG expected;
    } cases[] = {
        {L"SOFTWARE\\" + name, KEY_WOW64_32KEY, ERROR_SUCCESS},
        {L"Software\\" + name, KEY_WOW64_32KEY, ERROR_SUCCESS},
        {L"SOFTWARE\\" + name, KEY_WOW64_64KEY, ERROR_FILE_NOT_FOUND},
        {L"SOFTWARE\\" + name, 0, ERROR_FILE_NOT_FOUND},
        {L"SOFTWARE\\Wow6432Node\\" + name, KEY_WOW64_64KEY, ERROR_SUCCESS},
        {L"SOFTWARE\\Wow6432Node\\" + name, KEY_WOW64_32KEY, ERROR_SUCCESS},
    };
    for (const auto& c : cases) {
        HKEY opened = nullptr;
        EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, c.path.c_str(), 0, KEY_READ | c.view, &opened),
                  c.expected)
            << c.path << L" " << c.view;
        // A key that did not open has no value to check.
        if (opened == nullptr) continue;
        // "C:\Velmora" and its terminator take 22 bytes, which fits in the 32-byte buffer.
        WCHAR text[16];
        DWORD size = sizeof text;
        EXPECT_EQ(RegQueryValueExW(opened, L"Path", nullptr, nullptr, reinterpret_cast<BYTE*>(text),
                                   &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(std::wstring(text), L"C:\\Velmora");
        RegCloseKey(opened);
    }
}

}  // namespace
