// Folders, attributes, deleting and moving files.
#include <port/errors.h>
#include <port/files.h>

#include "sys/errno_map.h"
#include "sys/file_share.h"
#include "sys/path_map.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Empty (with the last error set) when the Windows path has no place here.
std::string Mapped(LPCWSTR path) {
    // A null path gives ERROR_INVALID_PARAMETER, and a path that cannot be mapped gives
    // ERROR_PATH_NOT_FOUND. Callers only test for an empty result, because the last error is
    // already set.
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::string();
    }
    std::string mapped = port::UnixPathFromWindows(path);
    if (mapped.empty()) SetLastError(ERROR_PATH_NOT_FOUND);
    return mapped;
}

// It returns FALSE so that a caller can return its result directly.
BOOL Fail(int error, const std::string& path) {
    SetLastError(port::ErrorFromErrno(error, path));
    return FALSE;
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES) {
    const std::string path = Mapped(pathName);
    if (path.empty()) return FALSE;
    // The umask lowers the 0777 mode, the same as for any mkdir.
    if (mkdir(path.c_str(), 0777) != 0) {
        const int error = errno;
        // A missing parent is a missing path, never a missing file.
        SetLastError(error == ENOENT ? ERROR_PATH_NOT_FOUND : port::ErrorFromErrno(error));
        return FALSE;
    }
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR pathName) {
    const std::string path = Mapped(pathName);
    if (path.empty()) return FALSE;
    if (rmdir(path.c_str()) != 0) {
        // The path lets Fail report a missing parent as ERROR_PATH_NOT_FOUND and a missing folder
        // as ERROR_FILE_NOT_FOUND.
        Fail(errno, path);
        return FALSE;
    }
    return TRUE;
}

BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists) {
    const std::string from = Mapped(existing);
    const std::string to = Mapped(target);
    if (from.empty() || to.empty()) return FALSE;
    const int source = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        Fail(errno, from);
        return FALSE;
    }
    struct stat status {};
    fstat(source, &status);
    // With failIfExists, an existing target fails with EEXIST, which maps to ERROR_ALREADY_EXISTS.
    // The copy takes the source's permission bits.
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
    const int copy = open(to.c_str(), flags, status.st_mode & 0777);
    bool ok = copy >= 0;
    if (!ok) Fail(errno, to);
    char buffer[65536];
    // Data is copied in 64 KiB blocks. The loop ends at end of file, and a short write marks the
    // copy as failed.
    for (ssize_t n = 0; ok && (n = read(source, buffer, sizeof buffer)) > 0;) {
        ok = write(copy, buffer, static_cast<size_t>(n)) == n;
    }
    if (copy >= 0) close(copy);
    close(source);
    return ok ? TRUE : FALSE;
}

DWORD GetFileAttributesW(LPCWSTR fileName) {
    const std::string path = Mapped(fileName);
    struct stat status {};
    if (path.empty()) return INVALID_FILE_ATTRIBUTES;
    if (stat(path.c_str(), &status) != 0) {
        Fail(errno, path);
        return INVALID_FILE_ATTRIBUTES;
    }
    // No write permission for anyone is the read-only attribute (root included).
    const DWORD readOnly = (status.st_mode & 0222) == 0 ? FILE_ATTRIBUTE_READONLY : 0;
    // Every entry that is not a folder reports ARCHIVE.
    return (S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE) | readOnly;
}

BOOL SetFileAttributesW(LPCWSTR fileName, DWORD attributes) {
    const std::string path = Mapped(fileName);
    struct stat status {};
    if (path.empty()) return FALSE;
    if (stat(path.c_str(), &status) != 0) {
        Fail(errno, path);
        return FALSE;
    }
    // Only the read-only attribute has a meaning here: the write permissions.
    const mode_t writable = (status.st_mode & 0444) >> 1;
    const mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? (status.st_mode & ~0222)
                                                                    : (status.st_mode | writable);
    // The 07777 mask keeps the permission and special bits and drops the file-type bits from
    // st_mode.
    if (chmod(path.c_str(), mode & 07777) != 0) {
        Fail(errno, path);
        return FALSE;
    }
    return TRUE;
}

BOOL PathFileExistsW(LPCWSTR path) {
    // This is true for folders as well as files.
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}

BOOL DeleteFileW(LPCWSTR fileName) {
    const std::string path = Mapped(fileName);
    if (path.empty()) return FALSE;
    if (IsFolder(path)) {
        // Windows refuses to delete a folder with DeleteFile, so this does the same.
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Deleting is refused while a handle is open without FILE_SHARE_DELETE.
    port::ShareReservation deleting;
    // The reservation asks for DELETE and shares everything, so it fails only when an open handle
    // refuses delete sharing. Its descriptor stays open until after unlink.
    if (!deleting.Acquire(path, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE)) {
        return FALSE;
    }
    return unlink(path.c_str()) == 0 ? TRUE : Fail(errno, path);
}

BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags) {
    const std::string from = Mapped(existingFileName);
    const std::string to = Mapped(newFileName);
    if (from.empty() || to.empty()) return FALSE;
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    port::ShareReservation source;
    port::ShareReservation replaced;
    // The source and any target being replaced must both allow delete sharing. A failed check
    // leaves ERROR_SHARING_VIOLATION as the last error.
    if (!source.Acquire(from, DELETE, kShareAll)) return FALSE;
    const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    if (replace && !replaced.Acquire(to, DELETE, kShareAll)) return FALSE;
    // A folder cannot be replaced by a move.
    if (replace && IsFolder(to)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    const int moved =
        replace ? rename(from.c_str(), to.c_str())
                : renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (moved == 0) return TRUE;
    const int error = errno;
    // A missing source is a missing file; otherwise the destination's folder is missing.
    return Fail(error, error == ENOENT && access(from.c_str(), F_OK) == 0 ? to : from);
}
