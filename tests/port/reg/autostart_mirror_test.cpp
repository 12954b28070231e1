// The per-user Run key mirrored into the desktop's autostart folder: what the
// entry says, and that it comes and goes with the value.
#include "base/platform.h"

#include "reg/autostart_mirror.h"
#include "reg/run_entry_observer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string ExecLine(const std::wstring& command) {
    const std::string entry = port::AutostartEntry(L"Morvale", command);
    const auto at = entry.find("\nExec=");
    if (at == std::string::npos) return "(none)";
    return entry.substr(at + 6, entry.find('\n', at + 1) - at - 6);
}

TEST(AutostartMirror, ExecIsTheLinuxCommandQuotedForTheLauncher) {
    const struct {
        const wchar_t* command;
        const char* exec;
    } cases[] = {
        {L"\"Z:\\opt\\tovrahavlen\\TovraHavlen.exe\" /autorun",
         "/opt/tovrahavlen/TovraHavlen.exe /autorun"},
        {L"\"Z:\\opt\\Velmora 游戏\\TovraHavlen.exe\" /autorun",
         "\"/opt/Velmora 游戏/TovraHavlen.exe\" /autorun"},
        // Inside quotes $ is escaped by a backslash, which the file doubles; % is
        // the launcher's field-code sign.
        {L"Z:\\opt\\a$b.exe 100%", "\"/opt/a\\\\$b.exe\" 100%%"},
        {L"\"Z:\\opt\\x.exe\" \"two words\"", "/opt/x.exe \"two words\""},
        // Nothing Linux can start: another drive, or no command at all.
        {L"\"C:\\Games\\client.exe\" /autorun", "(none)"},
        {L"", "(none)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExecLine(c.command), c.exec) << c.exec;
}

TEST(AutostartMirror, EntryIsAnApplicationNamedAfterTheValue) {
    EXPECT_EQ(port::AutostartEntry(L"Morvale", L"Z:\\opt\\x.exe /autorun"),
              "[Desktop Entry]\nType=Application\nName=Morvale\nExec=/opt/x.exe "
              "/autorun\nTryExec=/opt/x.exe\nIcon=x\nX-GNOME-Autostart-enabled=true\n");
}

// The session skips an entry whose program is gone; the menus show the
// program's theme icon, named after the program as its package installs it.
TEST(AutostartMirror, TryExecIsTheProgramAndIconItsName) {
    const std::string entry =
        port::AutostartEntry(L"Morvale", L"\"Z:\\usr\\games\\TovraHavlen\" /autorun");
    EXPECT_NE(entry.find("\nTryExec=/usr/games/TovraHavlen\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=tovrahavlen\n"), std::string::npos) << entry;
    const std::string spaced =
        port::AutostartEntry(L"Morvale", L"\"Z:\\opt\\Velmora 游戏\\a\\b.x.exe\" /autorun");
    // TryExec is a plain string: a blank needs no quotes there.
    EXPECT_NE(spaced.find("\nTryExec=/opt/Velmora 游戏/a/b.x.exe\n"), std::string::npos) << spaced;
    EXPECT_NE(spaced.find("\nIcon=b.x\n"), std::string::npos) << spaced;
}

TEST(AutostartMirror, FileIsInTheConfigFolderAndCannotLeaveIt) {
    const std::string config = std::getenv("XDG_CONFIG_HOME");
    EXPECT_EQ(port::AutostartFile(L"Morvale"), config + "/autostart/Morvale.desktop");
    EXPECT_EQ(port::AutostartFile(L"../x/y"), config + "/autostart/.._x_y.desktop");
    EXPECT_EQ(port::AutostartFile(L".."), config + "/autostart/_...desktop");
}

class RunValue : public ::testing::Test {
protected:
    void SetUp() override {
        port::SetRunEntryObserver(port::MirrorRunEntry);
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        file = port::AutostartFile(L"MirrorTest");
    }
    void TearDown() override {
        RegDeleteValueW(key, L"MirrorTest");
        RegCloseKey(key);
    }
    LSTATUS SetText(const std::wstring& text) {
        return RegSetValueExW(key, L"MirrorTest", 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    std::string FileText() const {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    HKEY key = nullptr;
    std::string file;
};

TEST_F(RunValue, EntryAppearsChangesAndGoesWithTheValue) {
    ASSERT_EQ(SetText(L"\"Z:\\opt\\one.exe\" /autorun"), ERROR_SUCCESS);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(FileText().find("Exec=/opt/one.exe /autorun\n"), std::string::npos);
    ASSERT_EQ(SetText(L"\"Z:\\opt\\two.exe\" /autorun"), ERROR_SUCCESS);
    EXPECT_NE(FileText().find("Exec=/opt/two.exe /autorun\n"), std::string::npos);
    ASSERT_EQ(RegDeleteValueW(key, L"MirrorTest"), ERROR_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A value that names nothing startable (not a string, or not on drive Z:) leaves
// no entry behind, not even an older one.
TEST_F(RunValue, ValueWithoutALinuxCommandLeavesNoEntry) {
    ASSERT_EQ(SetText(L"Z:\\opt\\one.exe"), ERROR_SUCCESS);
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(SetText(L"\"C:\\Games\\client.exe\" /autorun"), ERROR_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_EQ(SetText(L"Z:\\opt\\one.exe"), ERROR_SUCCESS);
    const DWORD number = 1;
    ASSERT_EQ(RegSetValueExW(key, L"MirrorTest", 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&number), sizeof(number)),
              ERROR_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The desktop's own settings switch an entry off without asking the program: the
// value then reads as absent, so the program's menu shows the real state.
TEST_F(RunValue, ReadsAsAbsentWhileTheDesktopKeepsItsEntryFromStarting) {
    const std::string none = "(removed)";
    const struct {
        std::string extra;  // appended to the written entry
        bool present;
    } cases[] = {
        {"", true},
        {"Hidden=true\n", false},
        {"X-GNOME-Autostart-enabled=false\n", false},
        {"X-GNOME-Autostart-enabled = false\r\n", false},
        {"Hidden=false\n", true},
        {"Hidden=True\n", true},  // booleans are lower case; anything else is not true
        {"\n[Desktop Action Other]\nHidden=true\n", true},
        {none, false},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(SetText(L"\"Z:\\opt\\one.exe\" /autorun"), ERROR_SUCCESS);
        if (c.extra == none) {
            ASSERT_TRUE(std::filesystem::remove(file));
        } else {
            std::ofstream(file, std::ios::app) << c.extra;
        }
        DWORD type = 0, size = 0;
        const LSTATUS read = RegQueryValueExW(key, L"MirrorTest", nullptr, &type, nullptr, &size);
        EXPECT_EQ(read, c.present ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND) << c.extra;
    }
    // Set again, the entry is written afresh and starts once more.
    ASSERT_EQ(SetText(L"\"Z:\\opt\\one.exe\" /autorun"), ERROR_SUCCESS);
    EXPECT_EQ(FileText().find("Hidden"), std::string::npos);
    EXPECT_EQ(RegQueryValueExW(key, L"MirrorTest", nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    // Deleting a value that reads as absent still removes it and its entry.
    std::ofstream(file, std::ios::app) << "Hidden=true\n";
    EXPECT_EQ(RegDeleteValueW(key, L"MirrorTest"), ERROR_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A value that names nothing Linux can start never had an entry: it reads as stored.
TEST_F(RunValue, AValueWithoutAnEntryOfItsOwnReadsAsStored) {
    ASSERT_EQ(SetText(L"\"C:\\Games\\client.exe\" /autorun"), ERROR_SUCCESS);
    ASSERT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(RegQueryValueExW(key, L"MirrorTest", nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    // Without the mirror the folder is nobody's business.
    ASSERT_EQ(SetText(L"\"Z:\\opt\\one.exe\" /autorun"), ERROR_SUCCESS);
    std::filesystem::remove(file);
    port::SetRunEntryObserver(nullptr);
    EXPECT_EQ(RegQueryValueExW(key, L"MirrorTest", nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    port::SetRunEntryObserver(port::MirrorRunEntry);
}

TEST_F(RunValue, OtherKeysAreNotMirrored) {
    HKEY once = nullptr;
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
                        0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &once, nullptr),
        ERROR_SUCCESS);
    const std::wstring text = L"Z:\\opt\\one.exe";
    ASSERT_EQ(
        RegSetValueExW(once, L"MirrorTest", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
        ERROR_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(file));
    RegDeleteValueW(once, L"MirrorTest");
    RegCloseKey(once);
}

}  // namespace
