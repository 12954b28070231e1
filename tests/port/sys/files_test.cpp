// Files and folders: creation rules, share modes between handles, delete and move.
#include "base/platform.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

// Owns one CreateFileW handle and closes it when destroyed; copying is deleted so the handle
// cannot be closed twice. error_ is read in the initializer right after the call, so it holds that
// call's last error even on success; it must stay declared after handle_, since members are
// initialized in declaration order.
class File {
public:
    File(const std::wstring& path, DWORD access, DWORD share, DWORD disposition)
        : handle_(CreateFileW(path.c_str(), access, share, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr)),
          error_(GetLastError()) {}
    ~File() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
    DWORD error() const { return error_; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
    DWORD error_;
};

TEST(CreateFile, DispositionsAndTheirErrors) {
    ScratchFolder folder;
    const std::wstring path = folder.Path(L"f.bin");
    {
        // Each block closes its handle on exit, so the next open is not refused by sharing.
        File created(path, GENERIC_WRITE, 0, CREATE_NEW);
        ASSERT_TRUE(created.ok());
        DWORD written = 0;
        EXPECT_TRUE(WriteFile(created.get(), "hello", 5, &written, nullptr));
        EXPECT_EQ(written, 5u);
    }
    {
        // CREATE_NEW fails on an existing file even though no handle is open on it.
        File again(path, GENERIC_WRITE, 0, CREATE_NEW);
        EXPECT_FALSE(again.ok());
        EXPECT_EQ(again.error(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    }
    {
        File reading(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
        ASSERT_TRUE(reading.ok());
        EXPECT_EQ(GetFileSize(reading.get(), nullptr), 5u);
        char text[8] = {};
        DWORD read = 0;
        // Asks for up to 8 bytes; read reports the 5 that the file holds.
        EXPECT_TRUE(ReadFile(reading.get(), text, sizeof text, &read, nullptr));
        EXPECT_EQ(std::string(text, read), "hello");
    }
    {
        File replaced(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
        ASSERT_TRUE(replaced.ok());
        // CREATE_ALWAYS succeeds on an existing file but still sets ERROR_ALREADY_EXISTS, and
        // truncates the file to 0 bytes.
        EXPECT_EQ(replaced.error(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
        EXPECT_EQ(GetFileSize(replaced.get(), nullptr), 0u);
    }
    File missing(folder.Path(L"missing.bin"), GENERIC_READ, 0, OPEN_EXISTING);
    EXPECT_EQ(missing.error(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    File noFolder(folder.Path(L"no\\such.bin"), GENERIC_READ, 0, OPEN_EXISTING);
    // A missing parent folder gives ERROR_PATH_NOT_FOUND rather than ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(noFolder.error(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(CreateFile, ShareModesHoldBetweenHandles) {
    constexpr DWORD R = GENERIC_READ;
    constexpr DWORD W = GENERIC_WRITE;
    constexpr DWORD SR = FILE_SHARE_READ;
    constexpr DWORD SW = FILE_SHARE_WRITE;
    // The second handle opens only if its access is allowed by the first handle's sharing and the
    // first handle's access is allowed by the second's sharing. For example, write shared for read
    // followed by read shared for read fails, because the second handle does not share write;
    // adding FILE_SHARE_WRITE to the second lets it open.
    const struct {
        DWORD firstAccess, firstShare, secondAccess, secondShare;
        bool secondOpens;
    } cases[] = {
        {W, 0, W, 0, false},  // two downloads of one file: the second fails cleanly
        {W, SW, W, SW, true},       {R, SR, R, SR, true},      {R, SR, W, SR | SW, false},
        {W, SR, R, SR, false},      {W, SR, R, SR | SW, true}, {R, 0, R, SR, false},
        {R, SR | SW, W, SR, true},  // the first does not write: nothing to refuse
        {W, SR | SW, R, SR, false},
    };
    ScratchFolder folder;
    const std::wstring path = folder.Path(L"shared.bin");
    for (const auto& c : cases) {
        // OPEN_ALWAYS lets the first case create the file; both handles close at the end of each
        // iteration, so the cases do not affect each other.
        File first(path, c.firstAccess, c.firstShare, OPEN_ALWAYS);
        ASSERT_TRUE(first.ok());
        File second(path, c.secondAccess, c.secondShare, OPEN_ALWAYS);
        EXPECT_EQ(second.ok(), c.secondOpens) << c.firstAccess << " " << c.firstShare << " / "
                                              << c.secondAccess << " " << c.secondShare;
        if (!c.secondOpens) {
            EXPECT_EQ(second.error(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        }
    }
    // Closed handles hold nothing.
    File last(path, W, 0, OPEN_EXISTING);
    EXPECT_TRUE(last.ok());
}

TEST(DeleteFile, RefusedWhileOpenWithoutDeleteSharing) {
    ScratchFolder folder;
    const std::wstring path = folder.Path(L"d.bin");
    {
        // Opened without FILE_SHARE_DELETE, so deletion is refused while this handle lives.
        File open(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
        SetLastError(0);
        EXPECT_FALSE(DeleteFileW(path.c_str()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    EXPECT_TRUE(DeleteFileW(path.c_str()));
    EXPECT_FALSE(PathFileExistsW(path.c_str()));
    SetLastError(0);
    // A second delete of the same path fails with ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(DeleteFileW(path.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(MoveFileEx, ReplacesOnlyWhenAsked) {
    ScratchFolder folder;
    folder.WriteBytes(L"new.bin", "new");
    folder.WriteBytes(L"old.bin", "old");
    const std::wstring from = folder.Path(L"new.bin");
    const std::wstring to = folder.Path(L"old.bin");
    SetLastError(0);
    // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail with
    // ERROR_ALREADY_EXISTS.
    EXPECT_FALSE(MoveFileExW(from.c_str(), to.c_str(), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(folder.ReadBytes(L"old.bin"), "new");
    EXPECT_FALSE(PathFileExistsW(from.c_str()));
}

TEST(Folders, CreateDirectoryAndAttributes) {
    ScratchFolder folder;
    // A non-ASCII folder name, which must work like any other.
    const std::wstring sub = folder.Path(L"Velmora游戏");
    EXPECT_TRUE(CreateDirectoryW(sub.c_str(), nullptr));
    SetLastError(0);
    EXPECT_FALSE(CreateDirectoryW(sub.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    SetLastError(0);
    // CreateDirectoryW does not create missing parent folders: with a missing parent it fails with
    // ERROR_PATH_NOT_FOUND.
    EXPECT_FALSE(CreateDirectoryW(folder.Path(L"a\\b").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    folder.WriteBytes(L"file.txt", "x");
    // Only the directory bit is tested, so other attribute bits on the folder or file do not
    // matter.
    EXPECT_NE(GetFileAttributesW(sub.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(GetFileAttributesW(folder.Path(L"file.txt").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    SetLastError(0);
    EXPECT_EQ(GetFileAttributesW(folder.Path(L"none").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(PathFileExistsW(sub.c_str()));
    EXPECT_TRUE(PathFileExistsW(folder.Path(L"file.txt").c_str()));
    EXPECT_FALSE(PathFileExistsW(folder.Path(L"none").c_str()));
}

TEST(TempPath, EndsInABackslashAndReportsSizes) {
    WCHAR path[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, path);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(length, std::wcslen(path));
    EXPECT_EQ(path[length - 1], L'\\');
    EXPECT_NE(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
    // Too small: the size needed with the terminator.
    WCHAR small[2];
    // On success the length excludes the terminator; when the buffer is too small the size needed
    // includes it, hence length + 1.
    EXPECT_EQ(GetTempPathW(2, small), length + 1);
}

}  // namespace
