// Where the Linux build keeps what Windows keeps in its own places: special
// folders, the temp folder, the registry store; and its fixed choices (code page
// 936, root is elevated).
#include "base/platform.h"

#include "tests/support/env_override.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>

namespace {

// Builds the form in which the port reports a Unix path: it adds the prefix "Z:", turns each '/'
// into '\\', and casts every other char to wchar_t one for one with no UTF-8 decoding. For
// example, "/tmp/x" gives L"Z:\\tmp\\x".
std::wstring Zpath(const std::string& unix) {
    std::wstring text = L"Z:";
    for (char c : unix) text += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return text;
}

// Each row gives XDG_DATA_HOME and HOME along with the expected answer. An absolute XDG_DATA_HOME
// is used as it stands. If it is null or relative, the answer falls back to HOME plus
// "/.local/share". With both null the call gives E_FAIL.
TEST(SpecialFolders, AppDataFollowsTheXdgRules) {
    ScratchFolder folder;
    const std::string data = folder.Native(L"data").string();
    const std::string home = folder.Native(L"home").string();
    const struct {
        const char* dataHome;
        const char* home;
        HRESULT result;
        std::wstring path;
    } cases[] = {
        {data.c_str(), home.c_str(), S_OK, Zpath(data)},
        {nullptr, home.c_str(), S_OK, Zpath(home + "/.local/share")},
        {"relative/ignored", home.c_str(), S_OK, Zpath(home + "/.local/share")},
        {nullptr, nullptr, E_FAIL, L""},
    };
    for (const auto& c : cases) {
        // Both overrides last for one loop pass, so each row starts from its own pair of variables
        // and the next row replaces both.
        EnvOverride dataHome("XDG_DATA_HOME", c.dataHome);
        EnvOverride userHome("HOME", c.home);
        WCHAR path[MAX_PATH] = L"";
        EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path),
                  c.result);
        // After a failure only the HRESULT is checked; whatever is in the buffer is ignored.
        if (c.result == S_OK) {
            EXPECT_EQ(std::wstring(path), c.path);
        }
        // The BOOL form reuses the same buffer and must succeed exactly when the HRESULT form
        // returned S_OK.
        EXPECT_EQ(SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, FALSE), c.result == S_OK);
    }
}

// A Unix name may hold a backslash and bytes that are not UTF-8; the data folder
// is still exactly the one XDG names, and what the client builds under it lands
// under it, byte for byte.
TEST(SpecialFolders, AnyBytesInTheFolderNameComeThroughAsTheyAre) {
    ScratchFolder folder;
    const std::string base = folder.Native(L"").string();
    // Each name holds a backslash, bytes of 0x80 or above, or both. A backslash here is part of
    // one Unix name, yet in the Windows form it looks the same as a separator.
    const std::string cases[] = {"da\\ta", "caf\xE9", "\xED\xA0\x80x", "a\\\\b\xFF\\"};
    for (const std::string& name : cases) {
        const std::string data = base + "/" + name;
        EnvOverride dataHome("XDG_DATA_HOME", data.c_str());
        WCHAR path[MAX_PATH] = L"";
        // CSIDL_FLAG_CREATE makes the folder exist, because the CreateDirectoryW below needs its
        // parent to be there.
        ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path),
                  S_OK)
            << name;
        const std::wstring windows = path;
        // The folder is made through the Windows path, and the stat on the untouched Unix path
        // checks that the mapping gave back the original bytes. If the mapping had split on the
        // backslash or re-encoded the name, the stat would fail.
        ASSERT_TRUE(CreateDirectoryW((windows + L"\\Velmora游戏").c_str(), nullptr)) << name;
        struct stat status {};
        EXPECT_EQ(stat((data + "/Velmora游戏").c_str(), &status), 0) << name;
        EXPECT_TRUE(S_ISDIR(status.st_mode)) << name;
        const std::wstring ini = windows + L"\\Velmora游戏\\Havlen.ini";
        // The ini file is created through the same mapping, so it must also land inside data,
        // where the stat below looks for it.
        ASSERT_TRUE(WritePrivateProfileStringW(L"Common", L"RunCount", L"1", ini.c_str())) << name;
        EXPECT_EQ(stat((data + "/Velmora游戏/Havlen.ini").c_str(), &status), 0) << name;
        // Removes this row's tree before the next override points XDG_DATA_HOME somewhere else.
        std::filesystem::remove_all(data);
    }
}

// The data folder is nested several levels below the scratch folder. With CSIDL_FLAG_CREATE the
// call must succeed and leave a directory there.
TEST(SpecialFolders, TheCreateFlagMakesTheFolder) {
    ScratchFolder folder;
    const std::string data = folder.Native(L"a/b/share").string();
    EnvOverride dataHome("XDG_DATA_HOME", data.c_str());
    WCHAR path[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
    // path is left uninitialised because it is read only after the ASSERT has confirmed S_OK.
    EXPECT_NE(GetFileAttributesW(path) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

// The answer always ends in a backslash. With TMPDIR set it is Zpath(TMPDIR) followed by "\\".
TEST(TempPath, FollowsTmpdir) {
    ScratchFolder folder;
    const std::string temp = folder.Native(L"tmp").string();
    WCHAR path[MAX_PATH];
    {
        // This scope closes before the second half, so TMPDIR is set only for the first call.
        EnvOverride tmpdir("TMPDIR", temp.c_str());
        ASSERT_GT(GetTempPathW(MAX_PATH, path), 0u);
        EXPECT_EQ(std::wstring(path), Zpath(temp) + L"\\");
    }
    // Without it, the user's own folder under /tmp, not /tmp itself.
    EnvOverride tmpdir("TMPDIR", nullptr);
    // With both TMPDIR and XDG_RUNTIME_DIR unset, the answer is tovraport- plus the effective uid
    // under /tmp. For euid 1000 that gives L"Z:\\tmp\\tovraport-1000\\".
    EnvOverride runtime("XDG_RUNTIME_DIR", nullptr);
    ASSERT_GT(GetTempPathW(MAX_PATH, path), 0u);
    EXPECT_EQ(std::wstring(path), Zpath("/tmp/tovraport-" + std::to_string(geteuid())) + L"\\");
}

// The Unix path of what GetTempPathW gives, without its last "/".
std::string TempFolderNow() {
    WCHAR path[MAX_PATH];
    // A zero length means the call failed, and the helper then returns an empty string.
    if (GetTempPathW(MAX_PATH, path) == 0) return std::string();
    std::string unix;
    // Starting at path + 2 skips the "Z:" prefix. Each WCHAR is narrowed back to one char, so only
    // characters that fit in a byte come through unchanged.
    for (const WCHAR* c = path + 2; *c; ++c) unix += *c == L'\\' ? '/' : static_cast<char>(*c);
    // Drops the '/' that came from the backslash GetTempPathW puts at the end.
    unix.pop_back();
    return unix;
}

// lstat does not follow links, so a symbolic link to a directory fails S_ISDIR. The folder must
// also belong to the effective user and have exactly 0700 among its permission bits. The 0777 mask
// keeps sticky and setuid bits out of that comparison.
bool IsPrivateFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 0777) == 0700;
}

TEST(TempPath, IsAPrivateFolderInASharedOneAndNothingPlantedThereIsTaken) {
    // `shared` plays /tmp: anyone may write in it. Whatever holds the private
    // folder's name beforehand (a link to another folder, a folder open to
    // others) is never taken; a fresh private folder is made instead.
    ScratchFolder folder;
    const std::string shared = folder.Native(L"shared").string();
    const std::string victim = folder.Native(L"victim").string();
    // name is the path the port picks when nothing is in its way, for example shared +
    // "/tovraport-1000" for euid 1000.
    const std::string name = shared + "/tovraport-" + std::to_string(geteuid());
    EnvOverride tmpdir("TMPDIR", nullptr);
    // With TMPDIR unset and XDG_RUNTIME_DIR pointing at shared, the temp folder is looked for
    // under shared.
    EnvOverride runtime("XDG_RUNTIME_DIR", shared.c_str());
    const struct {
        const char* planted;
        bool fresh;
    } cases[] = {{"nothing", false}, {"link", true}, {"open folder", true}, {"file", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planted);
        // shared and victim are rebuilt for every row, so nothing one row places at name carries
        // into the next.
        std::filesystem::remove_all(shared);
        std::filesystem::remove_all(victim);
        ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
        // chmod sets 01777 (anyone may write, sticky bit set) because the mode given to mkdir is
        // reduced by the umask.
        ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
        ASSERT_EQ(mkdir(victim.c_str(), 0700), 0);
        const std::string planted = c.planted;
        if (planted == "link") {
            ASSERT_EQ(symlink(victim.c_str(), name.c_str()), 0);
        } else if (planted == "open folder") {
            ASSERT_EQ(mkdir(name.c_str(), 0700), 0);
            // This is a directory the user owns but with 0777 permissions, so IsPrivateFolder
            // would reject it.
            ASSERT_EQ(chmod(name.c_str(), 0777), 0);
        } else if (planted == "file") {
            std::ofstream(name) << "planted";
        }
        // The first lookup in each row happens only after something has been placed at name.
        const std::string temp = TempFolderNow();
        EXPECT_TRUE(IsPrivateFolder(temp)) << temp;
        // compare returns 0 only when temp begins with shared + "/", which means the chosen folder
        // is still inside shared.
        EXPECT_EQ(temp.compare(0, shared.size() + 1, shared + "/"), 0) << temp;
        EXPECT_EQ(temp != name, c.fresh) << temp;
        // victim must stay empty, which shows that nothing was created through the link.
        EXPECT_TRUE(std::filesystem::is_empty(victim));
        // The same folder again within the process.
        EXPECT_EQ(TempFolderNow(), temp);
    }
}

TEST(CreateFile, NeverFollowsALinkInAFolderAnyoneMayWriteIn) {
    ScratchFolder folder;
    const std::filesystem::path shared = folder.Native(L"shared");
    // victim holds "precious", and shared/report.tmp is a symbolic link to it. The same link is
    // used in both passes.
    std::filesystem::create_directory(shared);
    folder.WriteBytes(L"victim", "precious");
    std::filesystem::create_symlink(folder.Native(L"victim"), shared / "report.tmp");
    for (const bool sticky : {true, false}) {
        SCOPED_TRACE(sticky ? "shared folder" : "own folder");
        ASSERT_EQ(chmod(shared.c_str(), sticky ? 01777 : 0700), 0);
        const std::wstring link = folder.Path(L"shared") + L"\\report.tmp";
        HANDLE file =
            CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (sticky) {
            // Refused, and the file the link leads to is untouched.
            EXPECT_EQ(file, INVALID_HANDLE_VALUE);
            EXPECT_EQ(folder.ReadBytes(L"victim"), "precious");
        } else {
            // In one's own folder a link is followed, as on Windows.
            EXPECT_NE(file, INVALID_HANDLE_VALUE);
            CloseHandle(file);
            EXPECT_EQ(folder.ReadBytes(L"victim"), "");
        }
    }
}

TEST(Registry, EachHiveIsAFileUnderTheConfigFolder) {
    ScratchFolder folder;
    const std::string config = folder.Native(L"config").string();
    EnvOverride configHome("XDG_CONFIG_HOME", config.c_str());
    // The same key is written under both roots. Each root goes to its own file, user.reg or
    // machine.reg, under tovrahavlen/registry in the config folder.
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(root, L"Software\\Velmora", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const std::wstring text = L"中文";
        // The size includes the terminator: (2 + 1) * sizeof(WCHAR). The hive shows that
        // terminator as an escaped \0 after the readable text. The return value is not checked, so
        // a failure shows up only in the file assertion.
        RegSetValueExW(key, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
        RegCloseKey(key);
    }
    // The files are read only after every key has been closed.
    const std::string user = folder.ReadBytes(L"config/tovrahavlen/registry/user.reg");
    const std::string machine = folder.ReadBytes(L"config/tovrahavlen/registry/machine.reg");
    EXPECT_NE(user.find("[Software\\Velmora]\n\"Path\"=sz:\"中文\\0\""), std::string::npos) << user;
    EXPECT_NE(machine.find("[Software\\Velmora]"), std::string::npos) << machine;

    // Another store is another registry.
    EnvOverride elsewhere("XDG_CONFIG_HOME", folder.Native(L"other").c_str());
    HKEY key = nullptr;
    // A lookup made after the config folder has moved does not see the key written above.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Velmora", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
}

TEST(Registry, ADamagedHiveKeepsWhatCanBeRead) {
    ScratchFolder folder;
    EnvOverride configHome("XDG_CONFIG_HOME", folder.Native(L"config").c_str());
    std::filesystem::create_directories(folder.Native(L"config/tovrahavlen/registry"));
    // The hand-written hive holds a valid dword (0x2a = 42), a value of an unknown type, a string
    // without a closing quote, a line of stray bytes, and a section header with no ']'. The key
    // and its valid value must still load, and the broken values must be dropped.
    folder.WriteBytes(
        L"config/tovrahavlen/registry/user.reg",
        "[Software\\A]\n\"Good\"=dword:0000002a\n\"Bad\"=nonsense\n\"Cut\"=sz:\"no end\n"
        "garbage\x01\x02\n[Software\\B\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\A", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD value = 0;
    // size goes in as the buffer capacity and comes back as the number of bytes written.
    DWORD size = sizeof value;
    EXPECT_EQ(
        RegQueryValueExW(key, L"Good", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(value, 42u);
    // A null data pointer asks only for the size. A value dropped while loading still answers
    // ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(RegQueryValueExW(key, L"Bad", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExW(key, L"Cut", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST(Registry, WithoutAHomeNothingIsStored) {
    EnvOverride configHome("XDG_CONFIG_HOME", nullptr);
    EnvOverride home("HOME", nullptr);
    HKEY key = nullptr;
    // With no config folder and no home, creating the key must fail with some error.
    EXPECT_NE(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\X", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The failed create left nothing behind, not even for a lookup in the same process.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\X", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
}

TEST(CodePage, TheAnsiCodePageIs936) {
    EXPECT_EQ(GetACP(), 936u);
    char bytes[3] = {};
    // A length of -1 converts the terminator too, so 3 means two bytes for the character plus the
    // NUL. bytes starts zeroed, so the std::string below stops at that NUL.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, L"中", -1, bytes, 3, nullptr, nullptr),
              3);
    EXPECT_EQ(std::string(bytes), "\xD6\xD0");
}

TEST(Elevation, RootIsElevated) {
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    ASSERT_TRUE(GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size));
    // A token reports elevation exactly when the effective uid is 0.
    EXPECT_EQ(elevation.TokenIsElevated != 0, geteuid() == 0);
    CloseHandle(token);
}

TEST(PrivateProfile, AReadOnlyFileIsNotWritten) {
    ScratchFolder folder;
    folder.WriteBytes(L"ro.ini", "[Common]\r\nRunCount=4\r\n");
    // std::filesystem::permissions replaces all permission bits by default, so the file is left
    // with no write bit for anyone.
    std::filesystem::permissions(folder.Native(L"ro.ini"), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::group_read);
    const std::wstring file = folder.Path(L"ro.ini");
    // Clearing the last error first ensures that the check below sees the code set by the failing
    // write, not a leftover one.
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStringW(L"Common", L"RunCount", L"5", file.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // The earlier value 4 still reads back, so the failed write changed nothing.
    EXPECT_EQ(GetPrivateProfileIntW(L"Common", L"RunCount", 0, file.c_str()), 4u);
    // A file without write permission is reported with FILE_ATTRIBUTE_READONLY.
    EXPECT_NE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
}

TEST(PrivateProfile, OurFilesAreUtf8AndAnsiFilesAreRead) {
    ScratchFolder folder;
    const std::wstring file = folder.Path(L"u.ini");
    ASSERT_TRUE(WritePrivateProfileStringW(L"Install", L"Name", L"中文", file.c_str()));
    // Writing produces UTF-8 with CRLF line ends and no byte-order mark at the front.
    EXPECT_EQ(folder.ReadBytes(L"u.ini"), "[Install]\r\nName=中文\r\n");
    // A file the Windows client wrote in the ANSI code page.
    folder.WriteBytes(L"gbk.ini", "[Install]\r\nName=\xD6\xD0\xCE\xC4\r\n");
    WCHAR value[16];
    // These bytes are not UTF-8. Read through the ANSI code page, the test expects them to give
    // the same two characters written above. The return value is not checked, only the resulting
    // string.
    GetPrivateProfileStringW(L"Install", L"Name", L"", value, 16, folder.Path(L"gbk.ini").c_str());
    EXPECT_EQ(std::wstring(value), L"中文");
}

}  // namespace
