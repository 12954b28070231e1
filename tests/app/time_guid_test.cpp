/*
 * Tests FormatTime, CreateGuidString and the install identity helpers ReadOrCreateInstallGuid and
 * ReadOrRecordInstallTime, which keep their values in the install section of the settings file.
 * IsGuidText accepts only the dashed, upper-case 8-4-4-4-12 layout that CreateGuidString must
 * give, while the stored install GUID is the 32-digit form without dashes. The InstallIdentity
 * fixture deletes the settings file around each test, so the helpers start with nothing stored.
 */
#include "base/guid_text.h"
#include "app/install_identity.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "base/time_text.h"
#include "tests/support/test_folders.h"
#include "tests/app/test_clock.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

bool IsUpperHex(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F');
}

bool IsGuidText(const std::wstring& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Dashes must sit at 8, 13, 18 and 23; each of the other 32 of the 36 characters must be 0
        // to 9 or A to F.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != L'-' : !IsUpperHex(text[i])) return false;
    }
    return true;
}

class InstallIdentity : public ::testing::Test {
protected:
    void SetUp() override { RemoveSettingsFile(); }
    void TearDown() override { RemoveSettingsFile(); }
};

}  // namespace

TEST(FormatTime, FormatsLocalTime) {
    const UnixSeconds time = LocalTime(2017, 5, 12, 9, 30, 5);
    const struct {
        const wchar_t* format;
        const wchar_t* expected;
    } cases[] = {
        {L"%Y-%m-%d %H:%M:%S", L"2017-05-12 09:30:05"},
        {L"%Y%m%d%H%M%S", L"20170512093005"},
        {L"%Y-%m-%d", L"2017-05-12"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatTime(c.format, time), c.expected) << c.format;
    // A null format, like an empty one, gives an empty string, and so does a time of -1.
    EXPECT_EQ(FormatTime(nullptr, time), L"");
    EXPECT_EQ(FormatTime(L"%Y", -1), L"");
}

TEST(CreateGuidString, GivesUpperCaseGroupsOf8_4_4_4_12) {
    const std::wstring first = CreateGuidString();
    EXPECT_TRUE(IsGuidText(first)) << first;
    EXPECT_NE(CreateGuidString(), first);
}

TEST(CreateGuidString, IsSafeFromManyThreads) {
    std::vector<std::vector<std::wstring>> made(4);
    std::vector<std::thread> threads;
    for (auto& list : made) {
        threads.emplace_back([&list] {
            for (int i = 0; i < 200; ++i) list.push_back(CreateGuidString());
        });
    }
    for (auto& thread : threads) thread.join();
    std::set<std::wstring> unique;
    for (const auto& list : made) {
        for (const auto& guid : list) {
            EXPECT_TRUE(IsGuidText(guid)) << guid;
            unique.insert(guid);
        }
    }
    // Four threads of 200 calls each must give 800 distinct GUIDs.
    EXPECT_EQ(unique.size(), 800u);
}

TEST_F(InstallIdentity, TheStoredGuidIs32DigitsWithoutDashesAndStays) {
    const std::wstring guid = ReadOrCreateInstallGuid();
    ASSERT_EQ(guid.size(), 32u) << guid;
    for (const wchar_t c : guid) EXPECT_TRUE(IsUpperHex(c)) << guid;
    EXPECT_EQ(IniReadString(SECTION_INSTALL, KEY_GUID, L""), guid);
    EXPECT_EQ(ReadOrCreateInstallGuid(), guid);
}

TEST_F(InstallIdentity, AStoredGuidIsUsedOnlyWhenItIs32HexadecimalDigits) {
    const struct {
        const wchar_t* stored;
        bool kept;
    } cases[] = {
        {L"0123456789ABCDEF0123456789ABCDEF", true},
        {L"0123456789abcdef0123456789abcdef", true},
        {L"0123456789ABCDEF0123456789ABCDE", false},
        {L"0123456789ABCDEF0123456789ABCDEF0", false},
        {L"0123456789ABCDEF#123456789ABCDEF", false},
        {L"0123456789ABCDEF&x=1456789ABCDEF", false},
        {L"01234567-89AB-CDEF-0123-456789ABCDEF", false},
        {L"0123456789ABCDEG0123456789ABCDEF", false},
    };
    // Lower-case hex is kept as stored, while a wrong length, any non-hex character or the dashed
    // layout is replaced.
    for (const auto& c : cases) {
        IniWriteString(SECTION_INSTALL, KEY_GUID, c.stored);
        const std::wstring guid = ReadOrCreateInstallGuid();
        if (c.kept) {
            EXPECT_EQ(guid, c.stored);
            continue;
        }
        ASSERT_EQ(guid.size(), 32u) << c.stored;
        for (const wchar_t ch : guid) EXPECT_TRUE(IsUpperHex(ch)) << guid;
        // The new one is recorded, and stays.
        EXPECT_EQ(IniReadString(SECTION_INSTALL, KEY_GUID, L""), guid) << c.stored;
        EXPECT_EQ(ReadOrCreateInstallGuid(), guid);
    }
}

TEST_F(InstallIdentity, TheInstallTimeIsRecordedOnceAndThenRead) {
    const UnixSeconds first = LocalTime(2017, 5, 12, 9, 30, 5);
    EXPECT_EQ(ReadOrRecordInstallTime(first), L"2017-05-12 09:30:05");
    EXPECT_EQ(IniReadString(SECTION_INSTALL, KEY_INSTALLTIME, L""), L"2017-05-12 09:30:05");
    // One day later (86400 seconds) the first recorded time is still returned.
    EXPECT_EQ(ReadOrRecordInstallTime(first + 86400), L"2017-05-12 09:30:05");
}
