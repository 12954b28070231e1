// Two processes at once: INI and registry writers lose no update, and a file
// opened without write sharing keeps out a writer in another process.
#include "base/platform.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Runs `work` in `count` child processes at once; true when all of them exit with 0.
template <typename Work>
bool InChildren(int count, Work work) {
    // Each child runs work(i) and leaves through _exit, so it never returns into the loop or runs
    // the parent's exit handlers; only the parent forks further.
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = fork();
        if (pid == 0) _exit(work(i) ? 0 : 1);
        children.push_back(pid);
    }
    bool allPassed = true;
    for (const pid_t pid : children) {
        int status = 0;
        // A child ended by a signal fails WIFEXITED and counts as a failure.
        waitpid(pid, &status, 0);
        allPassed = allPassed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return allPassed;
}

// 4 writers × 25 writes gives 100 distinct keys, W0K0 through W3K24.
constexpr int kWriters = 4;
constexpr int kWrites = 25;

TEST(ConcurrentWriters, NoIniUpdateIsLost) {
    ScratchFolder folder;
    const std::wstring file = folder.Path(L"Havlen.ini");
    ASSERT_TRUE(InChildren(kWriters, [&](int writer) {
        for (int i = 0; i < kWrites; ++i) {
            // Keys never repeat across writers. A key missing afterwards therefore means one
            // process rewrote the file without another's update.
            const std::wstring key = L"W" + std::to_wstring(writer) + L"K" + std::to_wstring(i);
            if (!WritePrivateProfileStringW(L"Common", key.c_str(), L"游戏", file.c_str()))
                return false;
        }
        return true;
    }));
    for (int writer = 0; writer < kWriters; ++writer) {
        for (int i = 0; i < kWrites; ++i) {
            const std::wstring key = L"W" + std::to_wstring(writer) + L"K" + std::to_wstring(i);
            WCHAR value[8] = L"";
            // The "lost" default marks a key that is absent from the file.
            GetPrivateProfileStringW(L"Common", key.c_str(), L"lost", value, 8, file.c_str());
            EXPECT_EQ(std::wstring(value), L"游戏") << key;
        }
    }
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Native(L"")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(ConcurrentWriters, NoRegistryUpdateIsLost) {
    // All runs write under a subkey of HKEY_CURRENT_USER that includes UniqueName().
    const std::wstring path = L"Software\\TovraHavlenTests\\" + UniqueName();
    ASSERT_TRUE(InChildren(kWriters, [&](int writer) {
        for (int i = 0; i < kWrites; ++i) {
            HKEY key = nullptr;
            // Each write creates or opens the key anew, so children race on creating the key as
            // well as on setting values.
            if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                nullptr, &key, nullptr) != ERROR_SUCCESS) {
                return false;
            }
            // Since i < 25 < 1000, writer × 1000 + i is unique per write: writer 2, write 7 gives
            // 2007, named V2007.
            const DWORD value = static_cast<DWORD>(writer * 1000 + i);
            const std::wstring name = L"V" + std::to_wstring(value);
            const LONG set = RegSetValueExW(key, name.c_str(), 0, REG_DWORD,
                                            reinterpret_cast<const BYTE*>(&value), 4);
            RegCloseKey(key);
            if (set != ERROR_SUCCESS) return false;
        }
        return true;
    }));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    for (int writer = 0; writer < kWriters; ++writer) {
        for (int i = 0; i < kWrites; ++i) {
            const DWORD expected = static_cast<DWORD>(writer * 1000 + i);
            DWORD value = 0;
            DWORD size = sizeof value;
            const std::wstring name = L"V" + std::to_wstring(expected);
            EXPECT_EQ(RegQueryValueExW(key, name.c_str(), nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(&value), &size),
                      ERROR_SUCCESS);
            EXPECT_EQ(value, expected);
        }
    }
    RegCloseKey(key);
}

TEST(ConcurrentWriters, ASecondWriterInAnotherProcessMeetsASharingViolation) {
    ScratchFolder folder;
    const std::wstring file = folder.Path(L"TovraHavlenUpgrade.exe");
    // `opened` carries the child's open result to the parent, and `release` tells the child when
    // to close its handle.
    int opened[2];
    int release[2];
    ASSERT_EQ(pipe(opened), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    if (child == 0) {
        // The child holds the file open for writing with FILE_SHARE_WRITE, so other writers may
        // join only if they also allow write sharing.
        HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                    CREATE_ALWAYS, 0, nullptr);
        const char ok = handle != INVALID_HANDLE_VALUE ? 'y' : 'n';
        (void)!write(opened[1], &ok, 1);
        char done = 0;
        (void)!read(release[0], &done, 1);
        CloseHandle(handle);
        _exit(0);
    }
    char ok = 0;
    // Waits until the child has opened the file before probing it.
    ASSERT_EQ(read(opened[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    // Write sharing lets a second writer in; without it, none.
    HANDLE sharing = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(sharing, INVALID_HANDLE_VALUE);
    CloseHandle(sharing);
    // Cleared so the checked error comes from the next call alone.
    SetLastError(0);
    HANDLE exclusive =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_EQ(exclusive, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    const char done = 'x';
    ASSERT_EQ(write(release[1], &done, 1), 1);
    int status = 0;
    // Once the child has exited its handle is closed, so the exclusive open below succeeds.
    waitpid(child, &status, 0);
    exclusive = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(exclusive, INVALID_HANDLE_VALUE);
    CloseHandle(exclusive);
    // The parent still holds all four pipe ends, which it inherited along with the child.
    for (int fd : {opened[0], opened[1], release[0], release[1]}) close(fd);
}

}  // namespace
