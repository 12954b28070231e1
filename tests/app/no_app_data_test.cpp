// A user without an application-data folder (no HOME and no XDG_DATA_HOME): the
// client still starts, every setting reads as its default and writes go nowhere.
#include "app/data_folder.h"
#include "app/global_module.h"
#include "app/settings.h"
#include "app/settings_keys.h"
#include "tests/app/test_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Runs during static initialisation, before any test, so every data-folder lookup already sees
// HOME and XDG_DATA_HOME unset; XDG_CONFIG_HOME stays set, so only the data variables are absent.
const bool g_bNoAppData = [] {
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    setenv("XDG_CONFIG_HOME", "/tmp", 1);
    return true;
}();

}  // namespace

TEST(NoAppData, EveryPathIsEmpty) {
    EXPECT_EQ(GetDataFolder(), L"");
    EXPECT_EQ(GetSettingsPath(), L"");
    EXPECT_EQ(GetUpgradeFolder(), L"");
    EXPECT_EQ(GetLastUpgradeIniPath(), L"");
    EXPECT_EQ(GetUpgraderPath(), L"");
}

TEST(NoAppData, SettingsReadAsDefaultsAndWritesAreDropped) {
    IniWriteString(SECTION_COMMON, KEY_REFER, L"written");
    // The write above had no file to go to, so the read falls back to DEFAULT_REFER.
    EXPECT_EQ(IniReadString(SECTION_COMMON, KEY_REFER, DEFAULT_REFER), L"tovrahub");
    EXPECT_EQ(IniReadInt(SECTION_COMMON, KEY_RUNCOUNT, 0), 0);
}

TEST(NoAppData, EveryStartIsAFirstStart) {
    for (int start = 0; start < 2; ++start) {
        const CGlobalModule module(
            LaunchEnvironment{L"TovraHavlen.exe", [] { return LocalTime(2017, 5, 12, 9, 30, 5); }});
        // No file keeps the run count between the two passes, so each construction counts itself
        // as run 1; the login address carries installtime 20170512 and curtime 20170512093005 from
        // the fixed clock.
        EXPECT_EQ(module.Config().runCount, 1);
        EXPECT_EQ(module.Config().loginUrl,
                  L"http://www.velmora.com/mrvl/wd/index.html?referer=tovrahub&frm=mrvl"
                  L"&version=3000&installtime=20170512&runcount=1&curtime=20170512093005"
                  L"&showlogintype=3&regtimes=1");
        module.RunVoveRezived();
    }
}
