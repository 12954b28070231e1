// Start with Windows: the per-user Run value "Morvale" with the program's path and
// "/autorun"; on Linux its autostart entry comes and goes with it.
#include "base/platform.h"
#include "base/scoped_handle.h"
#include "forms/autostart.h"
#include "forms/form_game.h"
#include "tests/support/fake_form_host.h"

#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#endif

namespace {

// The per-user Run key. RunValue below reads it under HKEY_CURRENT_USER.
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The value's text, or "(none)".
std::wstring RunValue() {
    // A missing key and a missing "Morvale" value both yield "(none)", so callers cannot tell the
    // two apart.
    ScopedKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, key.receive()) != ERROR_SUCCESS)
        return L"(none)";
    wchar_t text[600] = {};
    // size starts one wchar_t short of the buffer. Even a value that fills it leaves the last
    // element zero, so the returned text is always terminated.
    DWORD type = 0, size = sizeof(text) - sizeof(wchar_t);
    if (RegQueryValueExW(key.get(), L"Morvale", nullptr, &type, reinterpret_cast<BYTE*>(text),
                         &size) != ERROR_SUCCESS)
        return L"(none)";
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size % sizeof(wchar_t), 0u);
    // size is in bytes. For "ab" stored with its terminator it is 6, so index 6 / 2 - 1 = 2 must
    // hold L'\0'.
    EXPECT_EQ(text[size / sizeof(wchar_t) - 1], L'\0');  // stored with its terminator
    return text;
}

// The running test binary's path. The expected Run command is built from it.
std::wstring OwnPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

#ifndef _WIN32
// The Linux autostart entry lives in the autostart folder under $XDG_CONFIG_HOME.
std::string EntryFile() {
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/autostart/Morvale.desktop";
}
#endif

class StartWithWindows : public ::testing::Test {
protected:
    // Both SetUp and TearDown switch autostart off, so each test starts with no value and leaves
    // none behind, even after a failure partway through.
    void SetUp() override { SetAutostart(false, L""); }
    void TearDown() override { SetAutostart(false, L""); }
    FakeFormHost host;
    // Members are built in declaration order, so host already exists when form receives it.
    CFormGame form{host};
};

TEST(AutostartCommand, IsThePathInQuotesThenAutorun) {
    // The path is quoted even when it has no spaces. The second case shows that a path with spaces
    // and non-ASCII characters stays one quoted argument.
    EXPECT_EQ(AutostartCommand(L"C:\\Games\\client.exe"), L"\"C:\\Games\\client.exe\" /autorun");
    EXPECT_EQ(AutostartCommand(L"C:\\Program Files\\墨瓦尔\\TovraHavlen.exe"),
              L"\"C:\\Program Files\\墨瓦尔\\TovraHavlen.exe\" /autorun");
}

TEST_F(StartWithWindows, EnablingTwiceLeavesOneValueWithTheSameText) {
    EXPECT_FALSE(form.IsStartWithWindows());
    const std::wstring expected = L"\"" + OwnPath() + L"\" /autorun";
    // Enabling a second time must rewrite the same single value, not add another; RunValue reads
    // the one "Morvale" value both times.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(form.SetStartWithWindows(true));
        EXPECT_TRUE(form.IsStartWithWindows());
        EXPECT_EQ(RunValue(), expected);
    }
}

TEST_F(StartWithWindows, DisablingRemovesTheValueAndWithoutOneIsFalse) {
    ASSERT_TRUE(form.SetStartWithWindows(true));
    EXPECT_TRUE(form.SetStartWithWindows(false));
    EXPECT_FALSE(form.IsStartWithWindows());
    EXPECT_EQ(RunValue(), L"(none)");
    // Disabling when nothing is set reports false.
    EXPECT_FALSE(form.SetStartWithWindows(false));
    EXPECT_FALSE(form.IsStartWithWindows());
}

#ifndef _WIN32
// The Linux session starts the program itself, by its Linux path.
TEST_F(StartWithWindows, AutostartEntryAppearsAndDisappearsWithTheValue) {
    EXPECT_FALSE(std::filesystem::exists(EntryFile()));
    ASSERT_TRUE(form.SetStartWithWindows(true));
    ASSERT_TRUE(std::filesystem::exists(EntryFile()));
    std::ifstream in(EntryFile());
    std::stringstream text;
    text << in.rdbuf();
    // /proc/self/exe resolves to the running binary. The Exec line must be that path followed by "
    // /autorun".
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    // The leading and trailing "\n" make each key match a whole line of the entry, not a fragment
    // inside another line.
    EXPECT_NE(text.str().find("\nExec=" + exe + " /autorun\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\nName=Morvale\n"), std::string::npos);
    EXPECT_NE(text.str().find("\nTryExec=" + exe + "\n"), std::string::npos);
    EXPECT_NE(text.str().find("\nIcon="), std::string::npos);
    ASSERT_TRUE(form.SetStartWithWindows(false));
    EXPECT_FALSE(std::filesystem::exists(EntryFile()));
}

// The player switched the entry off in the desktop's settings: the menu item is
// unchecked, and choosing it turns the entry on again.
TEST_F(StartWithWindows, AnEntrySwitchedOffOnTheDesktopIsUnchecked) {
    // These are two lines desktops append to switch an entry off. Each is appended to a freshly
    // enabled entry in turn.
    for (const char* off : {"Hidden=true\n", "X-GNOME-Autostart-enabled=false\n"}) {
        ASSERT_TRUE(form.SetStartWithWindows(true));
        ASSERT_TRUE(form.IsStartWithWindows());
        std::ofstream(EntryFile(), std::ios::app) << off;
        EXPECT_FALSE(form.IsStartWithWindows()) << off;
        // An entry switched off on the desktop also reads as no Run value.
        EXPECT_EQ(RunValue(), L"(none)") << off;
        ASSERT_TRUE(form.SetStartWithWindows(true));
        EXPECT_TRUE(form.IsStartWithWindows()) << off;
    }
    // Deleting the file behind the form's back is also read as switched off.
    std::filesystem::remove(EntryFile());
    EXPECT_FALSE(form.IsStartWithWindows());
}
#endif

}  // namespace
