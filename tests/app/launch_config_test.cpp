/*
 * Drives ReadLaunchConfig with a fixed command line and clock through LaunchEnvironment, then
 * checks the login address it builds and what it leaves in the settings file, which each test
 * starts and ends without. It also tests the launch-mode switches and the activation marker.
 */
#include "app/data_folder.h"
#include "app/launch_config.h"
#include "app/launch_mode.h"
#include "app/run_counter.h"
#include "base/scoped_handle.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "tests/app/test_clock.h"
#include "tests/support/test_folders.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The program path is quoted and holds a blank, and switches are appended after it.
const wchar_t kProgram[] = L"\"C:\\Program Files\\Velmora\\TovraHavlen.exe\"";
const wchar_t kLoginPage[] = L"http://www.velmora.com/mrvl/wd/index.html?";

// The clock always returns now, so curtime and any install time written are fixed.
LaunchEnvironment StartedWith(const std::wstring& switches, UnixSeconds now) {
    return LaunchEnvironment{kProgram + switches, [now] { return now; }};
}

// The login address of a start with these switches at this time.
std::wstring LoginUrlOf(const std::wstring& switches, UnixSeconds now) {
    const LaunchConfig config = ReadLaunchConfig(StartedWith(switches, now));
    return config.loginUrl;
}

// "absent" tells a missing run count apart from any stored value.
std::wstring StoredRunCount() {
    return IniReadString(SECTION_COMMON, KEY_RUNCOUNT, L"absent");
}

class LaunchConfigRead : public ::testing::Test {
protected:
    void SetUp() override { RemoveSettingsFile(); }
    void TearDown() override { RemoveSettingsFile(); }

    const UnixSeconds m_firstStart = LocalTime(2017, 5, 12, 9, 30, 5);
};

}  // namespace

// On a first start the install time is written in dashed form, and the URL carries its first ten
// characters without dashes. The run count becomes 1, and only then does regtimes=1 appear.
TEST_F(LaunchConfigRead, FirstStartWithoutSettings) {
    EXPECT_EQ(LoginUrlOf(L"", m_firstStart),
              std::wstring(kLoginPage) +
                  L"referer=tovrahub&frm=mrvl&version=3000&installtime=20170512&runcount=1"
                  L"&curtime=20170512093005&showlogintype=3&regtimes=1");
    EXPECT_EQ(StoredRunCount(), L"1");
    EXPECT_EQ(IniReadString(SECTION_INSTALL, KEY_INSTALLTIME, L""), L"2017-05-12 09:30:05");
}

TEST_F(LaunchConfigRead, StartsInEveryModeOneAfterAnother) {
    // One day later, so only curtime moves while installtime keeps the first day.
    const UnixSeconds nextDay = m_firstStart + 86400;
    const struct {
        const wchar_t* switches;
        const wchar_t* query;
        const wchar_t* storedCount;
    } starts[] = {
        {L"", L"runcount=1&curtime=20170513093005&showlogintype=3&regtimes=1", L"1"},
        {L" /autorun", L"runcount=2&curtime=20170513093005&showlogintype=3", L"2"},
        {L" /setupsucc", L"runcount=0&curtime=20170513093005&showlogintype=3", L"2"},
        {L" /ShowDeskTop", L"runcount=0&curtime=20170513093005&showlogintype=3", L"2"},
        {L" /uninstallsucc", L"runcount=3&curtime=20170513093005&showlogintype=3", L"3"},
        // Only the exact capitalisation is the show-desktop switch.
        {L" /showdesktop", L"runcount=4&curtime=20170513093005&showlogintype=3", L"4"},
        // The show-desktop switch is no run, whatever mode the line then takes.
        {L" /ShowDeskTop /uninstallsucc", L"runcount=0&curtime=20170513093005&showlogintype=3",
         L"4"},
        {L" /uninstallsucc", L"runcount=5&curtime=20170513093005&showlogintype=3", L"5"},
        // A switch glued to more text still counts.
        {L" /setupsuccess", L"runcount=0&curtime=20170513093005&showlogintype=3", L"5"},
    };
    // The install time is stored up front while the run count is still missing, so the first start
    // counts 1.
    IniWriteString(SECTION_INSTALL, KEY_INSTALLTIME, L"2017-05-12 09:30:05");
    // Counted starts raise the stored count, while install and show-desktop starts send runcount=0
    // and leave it alone; for example, the "/setupsucc" start after a count of 2 still stores 2.
    for (const auto& start : starts) {
        EXPECT_EQ(LoginUrlOf(start.switches, nextDay),
                  std::wstring(kLoginPage) +
                      L"referer=tovrahub&frm=mrvl&version=3000&installtime=20170512&" + start.query)
            << start.switches;
        EXPECT_EQ(StoredRunCount(), start.storedCount) << start.switches;
    }
}

// Install and show-desktop starts write a missing install time but no run count.
TEST_F(LaunchConfigRead, ServiceModesStillRecordAMissingInstallTime) {
    for (const wchar_t* switches : {L" /setupsucc", L" /ShowDeskTop"}) {
        RemoveSettingsFile();
        LoginUrlOf(switches, m_firstStart);
        EXPECT_EQ(IniReadString(SECTION_INSTALL, KEY_INSTALLTIME, L""), L"2017-05-12 09:30:05");
        EXPECT_EQ(StoredRunCount(), L"absent") << switches;
    }
}

// A stored count goes up by one and is written back; text or negative values restart at 1, and the
// top of int holds at INT_MAX instead of wrapping.
TEST_F(LaunchConfigRead, StoredRunCountsCountOnAndBadOnesStaySane) {
    const struct {
        const wchar_t* stored;
        int expected;
    } cases[] = {
        {L"4", 5}, {L"abc", 1}, {L"-3", 1}, {L"2147483646", INT_MAX}, {L"2147483647", INT_MAX},
    };
    for (const auto& c : cases) {
        IniWriteString(SECTION_COMMON, KEY_RUNCOUNT, c.stored);
        const LaunchConfig config = ReadLaunchConfig(StartedWith(L"", m_firstStart));
        EXPECT_EQ(config.runCount, c.expected) << c.stored;
        EXPECT_NE(config.loginUrl.find(L"&runcount=" + std::to_wstring(c.expected) + L"&"),
                  std::wstring::npos)
            << config.loginUrl;
        EXPECT_EQ(StoredRunCount(), std::to_wstring(c.expected)) << c.stored;
    }
}

TEST_F(LaunchConfigRead, AReadOnlySettingsFileCountsFromItsValueEveryTime) {
    IniWriteString(SECTION_COMMON, KEY_RUNCOUNT, L"7");
    IniWriteString(SECTION_INSTALL, KEY_INSTALLTIME, L"2016-01-02 03:04:05");
    const std::wstring path = GetSettingsPath();
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    // An administrator may write through the attribute; nobody writes past a handle
    // that shares the file for reading only.
    const ScopedHandle readOnly(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(readOnly.valid());
    // Both starts read 7 and give 8, because nothing gets stored; 8 is not 1, so no regtimes
    // appears.
    for (int start = 0; start < 2; ++start) {
        const LaunchConfig config = ReadLaunchConfig(StartedWith(L"", m_firstStart + start));
        EXPECT_EQ(config.runCount, 8);
        EXPECT_NE(config.loginUrl.find(L"installtime=20160102&runcount=8&"), std::wstring::npos)
            << config.loginUrl;
        EXPECT_EQ(config.loginUrl.find(L"regtimes"), std::wstring::npos);
    }
    EXPECT_EQ(StoredRunCount(), L"7");
    // Clearing the attribute lets TearDown delete the file.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Refer and uid go out as referer and frm, percent-encoded, with the blank as %20 and "#" as %23.
// A stored install time without dashes gives its first ten characters, the date plus the hour.
TEST_F(LaunchConfigRead, ReadsTheCommonSettings) {
    IniWriteString(SECTION_COMMON, KEY_REFER, L"ref 1");
    IniWriteString(SECTION_COMMON, KEY_UID, L"c#1");
    IniWriteString(SECTION_COMMON, KEY_TOPMOST, L"1");
    IniWriteString(SECTION_COMMON, KEY_VERSIONCHECK, L"http://v.example/app.ini");
    IniWriteString(SECTION_INSTALL, KEY_INSTALLTIME, L"20170512093005");
    const LaunchConfig config = ReadLaunchConfig(StartedWith(L"", m_firstStart));
    EXPECT_EQ(config.refer, L"ref 1");
    EXPECT_EQ(config.uid, L"c#1");
    EXPECT_EQ(config.topMost, true);
    EXPECT_EQ(config.versionCheckUrl, L"http://v.example/app.ini");
    // The download address keeps its default even when the check address is set.
    EXPECT_EQ(config.versionDownloadUrl,
              L"http://download.velmora.com/Velmora/mrvl/official/Videvezazev.exe");
    EXPECT_NE(config.loginUrl.find(L"?referer=ref%201&frm=c%231&version=3000"
                                   L"&installtime=2017051209&"),
              std::wstring::npos)
        << config.loginUrl;
}

// Without a Hosts section both addresses use the built-in host, and Download and Portal there
// replace the host of the check and login addresses.
TEST_F(LaunchConfigRead, DefaultsTakeTheirHostsFromTheSettings) {
    {
        const LaunchConfig config = ReadLaunchConfig(StartedWith(L"", m_firstStart));
        EXPECT_EQ(config.versionCheckUrl,
                  L"http://download.velmora.com/Velmora/mrvl/official/app.ini");
    }
    IniWriteString(SECTION_HOSTS, L"Download", L"127.0.0.1:8081");
    IniWriteString(SECTION_HOSTS, L"Portal", L"127.0.0.1:8080");
    const LaunchConfig config = ReadLaunchConfig(StartedWith(L"", m_firstStart));
    EXPECT_EQ(config.versionCheckUrl, L"http://127.0.0.1:8081/Velmora/mrvl/official/app.ini");
    // An rfind from position 0 that returns 0 is a prefix test.
    EXPECT_EQ(config.loginUrl.rfind(L"http://127.0.0.1:8080/mrvl/wd/index.html?referer=", 0), 0u)
        << config.loginUrl;
}

// Only a stored "1" counts as marked.
TEST_F(LaunchConfigRead, TheActivationMarkerIsSetOnce) {
    EXPECT_FALSE(IsActiveCounted());
    MarkActiveCounted();
    EXPECT_TRUE(IsActiveCounted());
    EXPECT_EQ(IniReadString(SECTION_COMMON, KEY_ACTIVECOUNT, L""), L"1");
    IniWriteString(SECTION_COMMON, KEY_ACTIVECOUNT, L"2");
    EXPECT_FALSE(IsActiveCounted());
}

// The modes are looked for in a fixed order: install, then uninstall, then show-desktop, wherever
// they sit on the line. Each is matched as a case-sensitive substring, even inside the program
// path or longer text. A line with /setupsucc or /ShowDeskTop is never a counted run.
TEST(LaunchMode, TheFirstSwitchInTheOrderOfTheModesDecides) {
    const struct {
        const wchar_t* commandLine;
        LaunchMode mode;
        bool counted;
    } cases[] = {
        {L"a.exe", LaunchMode::Normal, true},
        {L"a.exe /autorun", LaunchMode::Normal, true},
        {L"a.exe /setupsucc", LaunchMode::Install, false},
        {L"a.exe /uninstallsucc", LaunchMode::Uninstall, true},
        {L"a.exe /ShowDeskTop", LaunchMode::ShowDesktop, false},
        {L"a.exe /showdesktop", LaunchMode::Normal, true},
        {L"a.exe /uninstallsucc /setupsucc", LaunchMode::Install, false},
        {L"a.exe /ShowDeskTop /uninstallsucc", LaunchMode::Uninstall, false},
        {L"a.exe /uninstallsucc /ShowDeskTop", LaunchMode::Uninstall, false},
        {L"C:\\x/setupsuccY\\a.exe", LaunchMode::Install, false},
        {L"a.exe /SetupSucc", LaunchMode::Normal, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetLaunchMode(c.commandLine), c.mode) << c.commandLine;
        EXPECT_EQ(IsCountedRun(c.commandLine), c.counted) << c.commandLine;
    }
    // /autorun is matched only in its exact case as well.
    EXPECT_TRUE(IsAutorunMode(L"a.exe /autorun"));
    EXPECT_FALSE(IsAutorunMode(L"a.exe /Autorun"));
}
