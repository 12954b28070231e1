/*
 * Tests the settings store: the data folder and the paths under it, EnsureDirectory, the INI
 * helpers IniReadString, IniReadInt and IniWriteString with their defaults, length limits and
 * handling of damaged or large files, and the host overrides read from SECTION_HOSTS. The Settings
 * fixture deletes the settings file before and after every test, so each one starts from defaults.
 */
#include "app/data_folder.h"
#include "base/ensure_directory.h"
#include "app/hosts.h"
#include "base/platform.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "tests/support/test_folders.h"

#include <gtest/gtest.h>

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override { RemoveSettingsFile(); }
    void TearDown() override { RemoveSettingsFile(); }
};

// The size check comes first, so an end longer than the text gives false before the unsigned
// subtraction could wrap around.
bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST_F(Settings, DataFolderIsTheVelmoraFolderUnderApplicationData) {
    const std::wstring folder = GetDataFolder();
    ASSERT_FALSE(folder.empty());
    // The folder must end with a backslash, so file names below are appended directly.
    EXPECT_TRUE(EndsWith(folder, L"\\Velmora游戏\\mrvl\\")) << folder;
    EXPECT_TRUE(PathFileExistsW(folder.c_str()));
    EXPECT_EQ(GetSettingsPath(), folder + L"Havlen.ini");
    EXPECT_EQ(GetLastUpgradeIniPath(), folder + L"Upgrade\\LastUpgrade.ini");
}

TEST_F(Settings, AskingForTheUpgraderCreatesTheUpgradeFolder) {
    const std::wstring upgrade = GetDataFolder() + L"Upgrade\\";
    // RemoveDirectoryW removes only an empty folder, so the assertion stops the test when an
    // earlier run left files there.
    RemoveDirectoryW(upgrade.c_str());
    ASSERT_FALSE(PathFileExistsW(upgrade.c_str()));
    EXPECT_EQ(GetUpgraderPath(), upgrade + L"TovraHavlenUpgrade.exe");
    EXPECT_TRUE(PathFileExistsW(upgrade.c_str()));
}

TEST_F(Settings, EnsureDirectoryCreatesEveryMissingLevel) {
    const std::wstring root = MakeTestFolder(L"ensure");
    const struct {
        std::wstring path;
        bool expected;
    } cases[] = {
        {root + L"a\\b\\c\\", true},
        {root + L"d\\e\\f", true},
        {root + L"a\\b\\c\\", true},  // exists already
        {root + L"中文\\层", true},
    };
    // Paths with and without a trailing backslash, one that already exists and non-ASCII names
    // must all end up existing.
    for (const auto& c : cases) {
        EXPECT_EQ(EnsureDirectory(c.path.c_str()), c.expected) << c.path;
        EXPECT_TRUE(PathFileExistsW(c.path.c_str())) << c.path;
    }
    // A null path is refused rather than creating anything.
    EXPECT_FALSE(EnsureDirectory(nullptr));
    // Under a file no folder can be made: the final test says so.
    WriteFileBytes(root + L"file", "x");
    EXPECT_FALSE(EnsureDirectory((root + L"file\\sub\\").c_str()));
}

TEST_F(Settings, WithoutAFileEveryKeyReadsItsDefault) {
    const struct {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* expected;
    } strings[] = {
        {SECTION_COMMON, KEY_REFER, DEFAULT_REFER},
        {SECTION_COMMON, KEY_UID, DEFAULT_UID},
        {SECTION_INSTALL, KEY_INSTALLTIME, L""},
        {SECTION_INSTALL, KEY_GUID, L""},
    };
    // The expected value is passed as the default, so a match shows the default came back
    // unchanged.
    for (const auto& c : strings) {
        EXPECT_EQ(IniReadString(c.section, c.key, c.expected), c.expected) << c.key;
    }
    for (const wchar_t* key : {KEY_TOPMOST, KEY_RUNCOUNT, KEY_ACTIVECOUNT}) {
        EXPECT_EQ(IniReadInt(SECTION_COMMON, key, 0), 0) << key;
    }
    EXPECT_EQ(IniReadInt(SECTION_INSTALL, KEY_INSTALLTYPE, 0), 0);
    EXPECT_FALSE(PathFileExistsW(GetSettingsPath().c_str())) << "reading created the file";
}

TEST_F(Settings, ChineseValuesSurviveARoundTrip) {
    const std::wstring explicitFile = MakeTestFolder(L"ini") + L"other.ini";
    DeleteFileW(explicitFile.c_str());
    const struct {
        const wchar_t* key;
        const wchar_t* value;
    } cases[] = {
        {L"Chinese", L"此操作将退出游戏，是否继续？"},
        {L"Mixed", L"Velmora游戏 v3.0"},
        {L"Url", L"http://www.velmora.com/pay.html?gid=1042&sid=&uid=玩家"},
        {L"Plain", L"tovrahub"},
    };
    // An empty file argument means the default settings file; the second pass uses an explicit
    // file, and both must keep Chinese text intact.
    for (const std::wstring& file : {std::wstring(), explicitFile}) {
        for (const auto& c : cases) IniWriteString(L"Test", c.key, c.value, file);
        for (const auto& c : cases) {
            EXPECT_EQ(IniReadString(L"Test", c.key, L"missing", file), c.value) << c.key;
        }
    }
}

#ifdef _WIN32
// FF FE is the byte order mark of little-endian UTF-16.
TEST_F(Settings, ANewSettingsFileIsUtf16) {
    IniWriteString(SECTION_COMMON, KEY_RUNCOUNT, L"1");
    const std::string bytes = ReadFileBytes(GetSettingsPath());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xff\xfe");
}
#endif

// A section that exists but lacks the key still yields the caller's default.
TEST_F(Settings, ASectionWithoutTheKeyGivesTheDefault) {
    IniWriteString(SECTION_COMMON, KEY_UID, L"abc");
    EXPECT_EQ(IniReadString(SECTION_COMMON, KEY_REFER, DEFAULT_REFER), L"tovrahub");
    EXPECT_EQ(IniReadString(SECTION_COMMON, KEY_UID, DEFAULT_UID), L"abc");
}

TEST_F(Settings, LongValuesAndDefaultsAreCutAt259Characters) {
    const std::wstring longText(300, L'x');
    IniWriteString(L"Test", L"Long", longText);
    // Both a stored value and a default longer than 259 characters come back cut to 259, e.g. 300
    // x's read as 259.
    EXPECT_EQ(IniReadString(L"Test", L"Long", L""), std::wstring(259, L'x'));
    EXPECT_EQ(IniReadString(L"Test", L"Missing", longText), std::wstring(259, L'x'));
}

// Reading stops at the first non-digit and keeps a leading minus, so 12abc gives 12 and -5 gives
// -5; a missing key gives the default 99.
TEST_F(Settings, IntegersAreReadByTheSystemsRules) {
    const struct {
        const wchar_t* value;
        int expected;
    } cases[] = {{L"12", 12}, {L"12abc", 12}, {L"-5", -5}, {L"0", 0}};
    for (const auto& c : cases) {
        IniWriteString(L"Test", L"Int", c.value);
        EXPECT_EQ(IniReadInt(L"Test", L"Int", 99), c.expected) << c.value;
    }
    EXPECT_EQ(IniReadInt(L"Test", L"Missing", 99), 99);
}

TEST_F(Settings, AGarbledFileGivesDefaults) {
    // The explicit length of 16 keeps the leading zero byte, which would otherwise end the string
    // at once.
    WriteFileBytes(GetSettingsPath(), std::string("\x00\x01\xff[[[=\r\nRefer\n=\xfe", 16));
    EXPECT_EQ(IniReadString(SECTION_COMMON, KEY_REFER, DEFAULT_REFER), L"tovrahub");
    EXPECT_EQ(IniReadInt(SECTION_COMMON, KEY_RUNCOUNT, 0), 0);
}

TEST_F(Settings, LineBreaksInValuesAreDroppedSoNoOtherKeyAppears) {
    // CR and LF are removed, not escaped, so the value stays on one line and neither the injected
    // key nor the section is parsed.
    IniWriteString(L"Test", L"Key", L"a\r\nInjected=1\r\n[Common]\nRefer=evil");
    EXPECT_EQ(IniReadString(L"Test", L"Key", L""), L"aInjected=1[Common]Refer=evil");
    EXPECT_EQ(IniReadString(L"Test", L"Injected", L"none"), L"none");
    EXPECT_EQ(IniReadString(SECTION_COMMON, KEY_REFER, DEFAULT_REFER), L"tovrahub");
}

// Size is no sign of damage: a long comment after healthy values (a page could
// once make ErrorUrl as long as it liked) leaves every value readable, and a
// write changes its own line only.
TEST_F(Settings, ALargeFileIsReadAndKeptWhole) {
    const std::wstring path = GetSettingsPath();
    const std::string head = "[Common]\r\nRefer=huge\r\nRunCount=7\r\n";
    std::string tail = "[Filler]\r\n";
    while (tail.size() <= 3 * 1024 * 1024) tail += "; " + std::string(60, 'x') + "\r\n";
    WriteFileBytes(path, head + tail);
    EXPECT_EQ(IniReadString(SECTION_COMMON, KEY_REFER, DEFAULT_REFER), L"huge");
    EXPECT_EQ(IniReadInt(SECTION_COMMON, KEY_RUNCOUNT, 0), 7);

    IniWriteString(SECTION_COMMON, KEY_UID, L"abc");
    EXPECT_EQ(IniReadString(SECTION_COMMON, KEY_UID, L""), L"abc");
    // The new UID line goes right after the last Common key, before the Filler section, and every
    // other byte stays as it was.
    EXPECT_EQ(ReadFileBytes(path), head + "UID=abc\r\n" + tail);
    // No copy with the .damaged suffix may appear, so the large file was not set aside.
    EXPECT_FALSE(PathFileExistsW((path + L".damaged").c_str()));
}

TEST_F(Settings, HostsHaveDefaultsAndTakeOnlyHostNames) {
    EXPECT_EQ(GetHost(Host::Portal), L"www.velmora.com");
    EXPECT_EQ(HostUrl(Host::Download, L"/a"), L"http://download.velmora.com/a");
    const struct {
        const wchar_t* value;
        const wchar_t* expected;
        const wchar_t* url;
    } cases[] = {
        {L"127.0.0.1:8080", L"127.0.0.1:8080", L"http://127.0.0.1:8080/a"},
        {L"portal.example", L"portal.example", L"http://portal.example/a"},
        {L"[::1]:80", L"[::1]:80", L"http://[::1]:80/a"},
        {L"https://portal.example", L"portal.example", L"https://portal.example/a"},
        {L"HTTPS://portal.example:8443", L"portal.example:8443", L"https://portal.example:8443/a"},
        {L"https://", L"www.velmora.com", L"http://www.velmora.com/a"},
        {L"https://evil.example/x", L"www.velmora.com", L"http://www.velmora.com/a"},
        {L"http://portal.example", L"portal.example", L"http://portal.example/a"},
        {L"ftp://portal.example", L"www.velmora.com", L"http://www.velmora.com/a"},
        {L"evil.example/x?y=1", L"www.velmora.com", L"http://www.velmora.com/a"},
        {L"a b", L"www.velmora.com", L"http://www.velmora.com/a"},
        {L"", L"www.velmora.com", L"http://www.velmora.com/a"},
        {L"主机", L"www.velmora.com", L"http://www.velmora.com/a"},
    };
    for (const auto& c : cases) {
        IniWriteString(SECTION_HOSTS, L"Portal", c.value);
        EXPECT_EQ(GetHost(Host::Portal), c.expected) << c.value;
        EXPECT_EQ(HostUrl(Host::Portal, L"/a"), c.url) << c.value;
    }
    const struct {
        Host host;
        const wchar_t* key;
    } keys[] = {{Host::Login, L"Login"},   {Host::GameServer, L"GameServer"},
                {Host::WeChat, L"WeChat"}, {Host::Download, L"Download"},
                {Host::Stat, L"Stat"},     {Host::UnionStat, L"UnionStat"}};
    // The other six hosts read their own key names under SECTION_HOSTS.
    for (const auto& k : keys) {
        IniWriteString(SECTION_HOSTS, k.key, L"h.example:81");
        EXPECT_EQ(GetHost(k.host), L"h.example:81") << k.key;
    }
}
